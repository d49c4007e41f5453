#pragma once
// Studies for the design table and builders: an open problem whose factors
// have the level counts (and flags) a test asks for, a study of some of
// them, the generated designs database, a recorder for message boxes, and
// checks of what a built design must satisfy.

#include "dbfixture.h"
#include "designs/designchoice.h"
#include "designs/designtable.h"
#include "designs/modcontests.h"
#include "frame/appstate.h"
#include "model/coefcode.h"
#include "model/problem.h"
#include "model/study.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace vx::test {

// A factor of the problem: its level values (numbers, or names when it is
// not numeric) and flags.
struct FactorSpec {
    QStringList levels;
    int flags = 0;
};

// n numeric levels 10, 20, ... spaced equally.
inline FactorSpec levels(int n, int flags = 0) {
    FactorSpec f;
    for (int l = 1; l <= n; ++l)
        f.levels << QString::number(10 * l);
    f.flags = flags;
    return f;
}

inline FactorSpec values(QStringList v, int flags = 0) {
    return {std::move(v), flags};
}

// Also writes small designs databases from SQL (makeDb).
class DesignTest : public DesignsDbFixture {
protected:
    void SetUp() override {
        resetAppState();
        rec = &installRecorder();
        problem = std::make_shared<Problem>();
        app().setThisProblem(problem);
        study = std::make_shared<Study>();
    }
    void TearDown() override { setUi(nullptr); }

    // Adds a factor to the problem as f1, f2, ...; study: also to the study.
    QString addFactor(const FactorSpec& spec, bool toStudy = true) {
        auto f = std::make_shared<Factor>();
        f->sKey = QStringLiteral("f%1").arg(problem->Factors.count() + 1);
        f->sName = QStringLiteral("Factor %1").arg(problem->Factors.count() + 1);
        f->sAbbr = QStringLiteral("F%1").arg(problem->Factors.count() + 1);
        f->iFlag = static_cast<int16_t>(spec.flags);
        for (const QString& l : spec.levels)
            f->Levels.push_back(Level{l, {}, 0.0f});
        problem->Factors.add(f, f->sKey);
        if (toStudy) {
            auto item = std::make_shared<Item>();
            item->sText = f->sKey;
            study->Factors.add(item);
        }
        return f->sKey;
    }
    void addFactors(std::initializer_list<FactorSpec> specs) {
        for (const FactorSpec& s : specs)
            addFactor(s);
    }
    // A noise factor of the problem that the study does not use.
    QString addNoise(int n) { return addFactor(levels(n, FactorNoise), false); }

    static QString designsPath() { return builtFile(QStringLiteral("DESIGNS.db")); }

    DesignTable list(const QString& path = designsPath()) {
        return ListDesigns(*study, *problem, path);
    }
    DesignEnvironment env(const QString& path = designsPath()) {
        return DesignEnvironment{*problem, path, app().Random, standardSquare, dialogs};
    }
    // Chooses the row as the table's OK does.
    bool choose(const Design& row, const DesignTable& t) {
        return ChooseDesign(*study, row, t.cls, env());
    }
    // The first row of the kind; fails the test when there is none.
    static const Design& rowOf(const DesignTable& t, QStringView tag, const QString& runs = {}) {
        for (const Design& d : t.Designs)
            if (d.sTag == tag && (runs.isEmpty() || d.sRuns == runs)) return d;
        ADD_FAILURE() << "no row " << tag.toString().toStdString() << " " << runs.toStdString();
        static const Design none;
        return none;
    }
    static QStringList tags(const DesignTable& t) {
        QStringList out;
        for (const Design& d : t.Designs)
            out << d.sTag;
        return out;
    }

    // Run r as its level codes, "112".
    QString runText(int r) const {
        QString s;
        for (const QChar c : study->Treatments.item(r)->sTlist)
            s += QString::number(c.unicode());
        return s;
    }
    QStringList runTexts() const {
        QStringList out;
        for (int r = 1; r <= study->Treatments.count(); ++r)
            out << runText(r);
        return out;
    }
    QStringList contrastNames() const {
        QStringList out;
        for (const auto& c : study->Contrasts)
            out << c->sName;
        return out;
    }
    std::vector<float> column(int c) const {
        std::vector<float> v;
        for (int r = 1; r <= study->iNumRuns; ++r)
            v.push_back(study->Contrasts.item(c)->fGetLevel(r));
        return v;
    }

    std::shared_ptr<Problem> problem;
    std::shared_ptr<Study> study;
    RecordingUi* rec = nullptr;
    bool standardSquare = false;
    DialogBuilders dialogs;
};

// Every pair of the study's contrasts is orthogonal; with `sample` > 0 only
// each contrast against that many others spread over the design.
inline ::testing::AssertionResult contrastsOrthogonal(const Study& s, int sample = 0) {
    const int n = s.Contrasts.count();
    for (int a = 1; a <= n; ++a) {
        const int step = sample > 0 ? std::max(1, n / sample) : 1;
        for (int b = a + 1; b <= n; b += step)
            if (!IsOrthogonal(*s.Contrasts.item(a), *s.Contrasts.item(b)))
                return ::testing::AssertionFailure()
                       << s.Contrasts.item(a)->sName.toStdString() << " and "
                       << s.Contrasts.item(b)->sName.toStdString() << " are not orthogonal";
    }
    return ::testing::AssertionSuccess();
}

// Every alias word of every contrast names single-letter contrasts of the
// design whose run-by-run product is the contrast (negated for "-").
inline ::testing::AssertionResult aliasesHold(const Study& s) {
    const auto single = [&](QChar letter) -> const Contrast* {
        for (const auto& c : s.Contrasts)
            if (c->sName == QString(letter)) return c.get();
        return nullptr;
    };
    for (const auto& c : s.Contrasts) {
        if (c->sAliases.isEmpty()) continue;
        for (QString word : c->sAliases.split(u',')) {
            const bool negative = word.startsWith(u'-');
            if (negative) word.remove(0, 1);
            for (int r = 1; r <= s.iNumRuns; ++r) {
                float v = negative ? -1.0f : 1.0f;
                for (const QChar letter : word) {
                    const Contrast* f = single(letter);
                    if (!f)
                        return ::testing::AssertionFailure()
                               << "alias " << word.toStdString() << " of "
                               << c->sName.toStdString() << " names no contrast";
                    v *= f->fGetLevel(r);
                }
                if (v != c->fGetLevel(r))
                    return ::testing::AssertionFailure()
                           << "alias " << word.toStdString() << " of " << c->sName.toStdString()
                           << " differs in run " << r;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace vx::test
