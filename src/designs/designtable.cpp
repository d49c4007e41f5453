#include "designs/designtable.h"

#include "designs/designsdb.h"
#include "designs/factorialbasis.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vx {

namespace {

constexpr int32_t FullRunsCap = 1000000;

Design makeRow(const QString& name, const QString& runs, int flag, QStringView tag,
               const QString& tag2 = {}, bool showRuns = false) {
    Design d;
    d.sName = name;
    d.sRuns = runs;
    d.iFlag = static_cast<int16_t>(flag);
    d.sTag = tag.toString();
    d.sTag2 = tag2;
    d.bShowRuns = showRuns;
    return d;
}

QString openRuns() {
    return QStringLiteral(" -");
}

bool offered(const DesignSituation& s, const FactorClassification& c) {
    return s.Min2 <= c.iNum2 && c.iNum2 <= s.Max2 && s.Min3 <= c.iNum3 && c.iNum3 <= s.Max3 &&
           s.Num4 == c.iNum4 && s.NGT4 == c.iNumOver4 &&
           (s.Flags <= 0 || (s.Flags & c.situationMask) != 0);
}

// Whether the full factorial of these level counts can be built: not too many
// runs, and a basis for each factor whose products can all be stored (the
// database's polynomials where they fit, factorialbasis.h). The largest
// coefficient of a product is the product of each factor's largest.
bool fullFactorialFits(DesignsDb& db, const std::vector<int>& levels, int32_t runs) {
    if (runs > MaxFullFactorialRuns) return false;
    std::map<int, double> largest;
    std::vector<double> perFactor;
    for (int n : levels) {
        if (n < 2 || n > 8) return false;
        auto it = largest.find(n);
        if (it == largest.end()) {
            std::vector<OrthoConRow> rows;
            try {
                rows = db.orthoCon(n);
            } catch (const VxError&) {
                // The builder reports what the database lacks when it is chosen.
                return true;
            }
            it = largest.emplace(n, factorial::polynomialLargest(rows, n)).first;
        }
        perFactor.push_back(it->second);
    }
    return factorial::compactFactors(levels, perFactor).has_value();
}

} // namespace

FactorClassification ClassifyFactors(const Study& study, const Problem& problem) {
    FactorClassification c;
    for (const auto& item : study.Factors) {
        ++c.iNumFactors;
        const int n = study.GetPFactorLevelsCount(item->sText);
        c.lFullRuns = static_cast<int32_t>(std::min<int64_t>(int64_t(c.lFullRuns) * n, FullRunsCap));
        if (n == 2)
            ++c.iNum2;
        else if (n == 3)
            ++c.iNum3;
        else if (n == 4)
            ++c.iNum4;
        else
            ++c.iNumOver4;
        if (study.GetPFactorFlag(item->sText) & FactorNonNumeric) c.bAllNumeric = false;
    }
    c.iTwoLevelNumeric = (c.everyFactorTwoLevel() && c.bAllNumeric) ? DesTwoLevel : 0;

    if (c.iNum2 + c.iNum4 + c.iNumOver4 == 0 && c.bAllNumeric) {
        // Centred: the second level's value is the mean of the three.
        bool centred = true;
        for (const auto& item : study.Factors)
            if (problem.Factors.item(item->sText)->GetCoded(2) != 0.0f) centred = false;
        if (centred) c.situationMask = 3;
    }
    if (c.everyFactorTwoLevel() && c.bAllNumeric) c.situationMask = 5;
    return c;
}

void CheckForLatinSquares(DesignTable& table, const Problem& problem, int n,
                          const QString& studyFactorKey) {
    const auto candidate = [&](const Factor& f) {
        return (f.iFlag & FactorNoise) && f.levelCount() == n &&
               f.sKey.compare(studyFactorKey, Qt::CaseInsensitive) != 0;
    };
    Guarded(QStringLiteral("CheckForLatinSquares"), [&] {
        for (const auto& f1 : problem.Factors) {
            if (!candidate(*f1)) continue;
            for (const auto& f2 : problem.Factors) {
                // Character codes, case-sensitive: each pair once.
                if (!candidate(*f2) || !(f1->sKey < f2->sKey)) continue;
                table.Designs.push_back(makeRow(
                    uiText("DES07", "Latin square") + QStringLiteral(" (") + f1->sName +
                        QStringLiteral(", ") + f2->sName + u')',
                    QString::number(n * n), DesBlocked | DesLatinSquare, designkind::Block2,
                    f1->sKey + u'|' + f2->sKey));
                table.bLatinOffered = true;
            }
        }
    });
}

DesignTable ListDesigns(const Study& study, const Problem& problem, const QString& designsPath) {
    DesignTable t;
    const bool loaded = Guarded(QStringLiteral("DesSelLoad"), [&] {
        t.cls = ClassifyFactors(study, problem);
        const FactorClassification& c = t.cls;

        t.Designs.push_back(makeRow(uiText("DES01", "User-defined design"), openRuns(), 0,
                                    designkind::User));
        // Without factors there is nothing to build a design from.
        if (c.iNumFactors == 0) return;

        if (c.iNumFactors == 1) {
            const QString key = study.Factors.item(1)->sText;
            t.Designs.push_back(makeRow(uiText("DES02", "Single-factor design"),
                                        QString::number(c.lFullRuns), DesFactorial,
                                        designkind::Single));
            for (const auto& f : problem.Factors) {
                // A factor is never its own block.
                if (!(f->iFlag & FactorNoise) || f->sKey.compare(key, Qt::CaseInsensitive) == 0)
                    continue;
                t.Designs.push_back(makeRow(
                    uiText("DES03", "Randomised block design") + QStringLiteral(" (") + f->sName +
                        u')',
                    QString::number(int64_t(c.lFullRuns) * f->levelCount()), DesBlocked,
                    designkind::Block1, f->sKey));
                t.bNoiseOffered = true;
            }
            CheckForLatinSquares(t, problem, int(c.lFullRuns), key);
        }

        if (c.bAllNumeric)
            t.Designs.push_back(makeRow(uiText("DES04", "Free-form (unstructured) design"),
                                        QStringLiteral("500 (") + uiText("max", "max") + u')',
                                        DesUnstructured, designkind::Unstructured));

        if (c.iNumFactors == 1) return;

        DesignsDb db;
        if (!db.open(designsPath)) {
            ErrorBox(uiText("MNerrg", "The designs database cannot be opened."));
            t.Designs.clear();
            return;
        }
        for (const DesignSituation& s : db.situations()) {
            if (!offered(s, c)) continue;
            Design d = makeRow(s.Name, QString::number(s.Runs), 0, s.RecipeID, {},
                               !s.RecipeID.startsWith(QStringLiteral("tl")));
            d.idbFlags = s.Flags;
            t.Designs.push_back(d);
        }
        if (c.everyFactorTwoLevel()) {
            const int k = c.iNumFactors;
            for (const Static2kpRow& f : db.fractions(k)) {
                Design d = makeRow(QStringLiteral("2^(%1-%2) ").arg(k).arg(f.p) +
                                       uiText("factorial", "fractional factorial"),
                                   QString::number(f.Runs), DesFactorial | DesReflectable | DesTwoLevel,
                                   designkind::TwoKP, QStringLiteral("%1,%2").arg(k).arg(f.p));
                d.iResolution = f.Resolution;
                t.Designs.push_back(d);
            }
            if (k <= 8)
                t.Designs.push_back(makeRow(uiText("DES05", "Two-level fractional factorial (edited)"),
                                            openRuns(), DesTwoLevel, designkind::TwoFract, {},
                                            true));
        }
        std::vector<int> levels;
        for (const auto& item : study.Factors)
            levels.push_back(study.GetPFactorLevelsCount(item->sText));
        const bool fits = fullFactorialFits(db, levels, c.lFullRuns);
        db.close();
        if (fits) {
            int flag = DesFactorial + c.iTwoLevelNumeric;
            if (c.everyFactorTwoLevel()) flag += DesReflectable;
            t.Designs.push_back(makeRow(uiText("DES06", "Full factorial"),
                                        QString::number(c.lFullRuns), flag, designkind::FullyX, {},
                                        true));
        }
    });
    // The table is filled last, so a load that stopped shows nothing.
    if (!loaded) t.Designs.clear();
    return t;
}

} // namespace vx
