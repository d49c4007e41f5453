#pragma once
// Studies for the tests of regression models: the reference cases computed
// with statsmodels (data/regress_reference.py, run by hand; its output
// data/regress_reference.json is read here) and small studies built in code.

#include "model/studyfixture.h"
#include "platform/specialvalues.h"
#include "stats/regress.h"
#include "stats/statistics.h"
#include "support/testpaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <iterator>

namespace vx::test {

inline QJsonObject regressReference() {
    static const QJsonObject doc = [] {
        QFile f(sourceTreeFile(QStringLiteral("tests/stats/data/regress_reference.json")));
        if (!f.open(QIODevice::ReadOnly)) return QJsonObject();
        return QJsonDocument::fromJson(f.readAll()).object();
    }();
    return doc;
}

// The reference case of that name; empty when there is none.
inline QJsonObject regressCase(const QString& name) {
    for (const QJsonValue& c : regressReference()[QStringLiteral("cases")].toArray())
        if (c.toObject()[QStringLiteral("name")].toString() == name) return c.toObject();
    ADD_FAILURE() << "no reference case " << name.toStdString();
    return {};
}

// A list of numbers; null (no value) is NaN.
inline std::vector<double> referenceNumbers(const QJsonValue& v) {
    std::vector<double> out;
    for (const QJsonValue& x : v.toArray())
        out.push_back(x.isNull() ? NAN : x.toDouble());
    return out;
}

inline std::shared_ptr<Rterm> regressTerm(const QString& code, float beta = 0.0f,
                                          float value = NoFactorValue) {
    auto t = std::make_shared<Rterm>();
    t->sTerm = code;
    t->fBeta = beta;
    t->fValue = value;
    return t;
}

// Adds to the problem factors Temp (A), Time (B), Speed (C), Feed (D), Load
// (E), then Factor 6 (F) ... at the given levels, the response Yield (Y),
// and the study s1 over them: one run per entry of `runs` (level codes, 0 a
// centre run), data[run][rep]. The problem is the application's.
inline std::shared_ptr<Study> AddRegressStudy(Problem& p,
                                              const std::vector<std::vector<QString>>& levels,
                                              const std::vector<std::vector<int>>& runs, int reps,
                                              const std::vector<std::vector<float>>& data) {
    auto s = numericStudy(p, levels, runs, reps, data);
    s->sName = QStringLiteral("Regression trial");
    s->REGRESS_sRVkey = QStringLiteral("v1");
    return s;
}

// A reference study's runs: each run's level codes, one per factor.
inline std::vector<std::vector<int>> referenceRuns(const QJsonObject& st) {
    std::vector<std::vector<int>> runs;
    for (const QJsonValue& r : st[QStringLiteral("runs")].toArray()) {
        runs.emplace_back();
        for (const QJsonValue& c : r.toArray())
            runs.back().push_back(c.toInt());
    }
    return runs;
}

// A reference study's observations, run by run; a null one is missing.
inline std::vector<std::vector<float>> referenceData(const QJsonObject& st) {
    std::vector<std::vector<float>> data;
    for (const QJsonValue& r : st[QStringLiteral("data")].toArray()) {
        data.emplace_back();
        for (double v : referenceNumbers(r))
            data.back().push_back(std::isnan(v) ? MissingValue : float(v));
    }
    return data;
}

// A study of the reference added to the problem; a null observation is
// missing. A study with "axial" gets the axial runs at that coded distance
// after its runs of level codes, as Study::AddAxialPoints adds them; their
// observations follow the others' in "data".
inline std::shared_ptr<Study> AddReferenceStudy(Problem& p, const QString& name) {
    const QJsonObject st = regressReference()[QStringLiteral("studies")].toObject()[name].toObject();
    std::vector<std::vector<QString>> levels;
    for (const QJsonValue& f : st[QStringLiteral("levels")].toArray()) {
        levels.emplace_back();
        for (const QJsonValue& l : f.toArray())
            levels.back().push_back(QString::number(l.toInt()));
    }
    const std::vector<std::vector<float>> data = referenceData(st);
    const std::vector<std::vector<int>> runs = referenceRuns(st);
    auto s = AddRegressStudy(p, levels, runs, st[QStringLiteral("reps")].toInt(),
                             {data.begin(), data.begin() + std::ptrdiff_t(runs.size())});
    if (st.contains(QStringLiteral("axial"))) {
        const int first = s->iNumRuns + 1;
        s->AddAxialPoints(float(st[QStringLiteral("axial")].toDouble()));
        s->iDesFlag = int16_t(s->iDesFlag | DesCentrePoints | DesAxialPoints);
        for (int run = first; run <= s->iNumRuns; ++run)
            for (std::size_t k = 0; k < data[std::size_t(run - 1)].size(); ++k)
                s->SetData(1, run, int(k) + 1, data[std::size_t(run - 1)][k]);
    }
    return s;
}

// The stored model: the terms (coefficients 7 until fitted) and the mode bits.
inline void SetRegressModel(Study& s, const QStringList& codes, int flags) {
    s.REGRESS_Rterms.clear();
    for (const QString& c : codes)
        s.REGRESS_Rterms.add(regressTerm(c, 7.0f));
    s.REGRESS_iFlag = int16_t(flags);
}

// The term codes of a reference case.
inline QStringList caseTerms(const QJsonObject& c) {
    QStringList codes;
    for (const QJsonValue& t : c[QStringLiteral("terms")].toArray())
        codes << t.toString();
    return codes;
}

// Each study built afresh in a fresh application state, NumSF 4.
class RegressFixture : public StudyTest {
protected:
    std::shared_ptr<Study> build(const std::vector<std::vector<QString>>& levels,
                                 const std::vector<std::vector<int>>& runs, int reps,
                                 const std::vector<std::vector<float>>& data) {
        resetAppState();
        settings().NumSF = 4;
        return AddRegressStudy(*app().ThisProblem(), levels, runs, reps, data);
    }

    std::shared_ptr<Study> fromReference(const QString& name) {
        resetAppState();
        settings().NumSF = 4;
        return AddReferenceStudy(*app().ThisProblem(), name);
    }

    // The study of a reference case with the case's model, not yet fitted.
    std::shared_ptr<Study> fromCase(const QJsonObject& c) {
        auto s = fromReference(c[QStringLiteral("study")].toString());
        SetRegressModel(*s, caseTerms(c), c[QStringLiteral("flags")].toInt());
        return s;
    }

    static void setModel(Study& s, const QStringList& codes, int flags) {
        SetRegressModel(s, codes, flags);
    }

    static std::vector<float> betas(const Study& s) {
        std::vector<float> out;
        for (const auto& t : s.REGRESS_Rterms)
            out.push_back(t->fBeta);
        return out;
    }

    Statistics stats;
};

// The model of study a of the reference: the 2^3 with three centre runs.
inline const QStringList termsA = {"0", "1", "2", "3", "1,2", "1,3", "2,3", "1,2,3", "1,1"};

} // namespace vx::test
