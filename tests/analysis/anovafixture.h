#pragma once
// Studies for the analysis tests: designs built by the design builders, one
// response variable, and data from a fixed formula of the run's levels, the
// replication and the centre run's number, so that an independent package
// can be given the very same observations:
//   y = 20 + 3 l1 - 2 l2 + 1.5 l1 l2 + 0.8 l3 - 0.5 l4 + noise
//   noise = ((7 l1^2 + 3 l2^2 + 5 l3 l1 + 2 l4 l2 + 11 r l1 + 4 r l3 + 6 r + 5 c) mod 17 - 8) / 4
// (l the level codes, 0 for an absent factor and at a centre run; r the
// replication; c the centre run's number from 1, else 0).

#include "charts/chartpage.h"
#include "designs/designfixture.h"
#include "frame/language.h"
#include "frame/settings.h"
#include "model/respvar.h"
#include "platform/paths.h"
#include "stats/statistics.h"

#include <functional>

namespace vx::test {

inline float formulaValue(const std::array<int, 4>& l, int rep, int centre) {
    const double base = 20 + 3 * l[0] - 2 * l[1] + 1.5 * l[0] * l[1] + 0.8 * l[2] - 0.5 * l[3];
    const int k = 7 * l[0] * l[0] + 3 * l[1] * l[1] + 5 * l[2] * l[0] + 2 * l[3] * l[1] +
                  11 * rep * l[0] + 4 * rep * l[2] + 6 * rep + 5 * centre;
    return float(base + (k % 17 - 8) * 0.25);
}

class AnalysisTest : public DesignTest {
protected:
    void SetUp() override {
        DesignTest::SetUp();
        ReadSettings(settings(), QStringLiteral("/nonexistent/absent.ini"));
        ASSERT_TRUE(OpenLanguage(builtFile(QStringLiteral("VRXlang.db")), QStringLiteral("English")));
        study->Clear();
        study->sKey = QStringLiteral("s1");
        study->sName = QStringLiteral("Trial");
        study->sDesc = QStringLiteral("A study for the analyses");
        app().CurStudy = study;
        problem->Studies.add(study, study->sKey);
        addResponse(QStringLiteral("v1"), QStringLiteral("Yield"), 50.0f);
    }

    void TearDown() override {
        CloseLanguage();
        DesignTest::TearDown();
    }

    void addResponse(const QString& key, const QString& name, float target, int xform = 0) {
        auto v = std::make_shared<RespVar>();
        v->sKey = key;
        v->sName = name;
        v->fTarget = target;
        problem->RespVars.add(v, key);
        study->StudyRespVars.add(std::make_shared<StudyRespVar>(
            StudyRespVar{key, int16_t(xform), xform ? 1.0f : 0.0f, 0.0f}));
    }

    // The full factorial of the study's factors, with `reps` replications
    // and `centre` centre runs, filled from the formula.
    void fullFactorial(int reps, int centre = 0) {
        Design row;
        row.sTag = designkind::FullyX.toString();
        const FactorClassification cls = ClassifyFactors(*study, *problem);
        BuildContext ctx{*study, row, cls, *problem, designsPath(), app().Random, false};
        ASSERT_TRUE(GetFullyCrossed(ctx));
        study->sDesignName = QStringLiteral("Full factorial");
        study->iDesFlag = DesFactorial;
        study->iReps = int16_t(reps);
        study->ANOVA_sRVkey = QStringLiteral("v1");
        study->ANOVA_fAlpha = 0.05f;
        study->SetDataArray();
        if (centre > 0) {
            study->AddCentrePoints(centre);
            study->iDesFlag |= DesCentrePoints;
        }
        fill();
    }

    // Every cell from the formula (response 1).
    void fill() {
        int centre = 0;
        for (int run = 1; run <= study->iNumRuns; ++run) {
            std::array<int, 4> l{};
            for (int f = 1; f <= study->Factors.count() && f <= 4; ++f)
                l[size_t(f - 1)] = study->GetTreatmentLevel(f, run);
            const bool isCentre = study->GetTreatmentLevel(1, run) == 0;
            if (isCentre) ++centre;
            for (int rep = 1; rep <= study->iReps; ++rep)
                study->SetData(1, run, rep, formulaValue(l, rep, isCentre ? centre : 0));
        }
    }

    // The run whose level codes are these.
    int runOf(std::initializer_list<int> levels) const {
        for (int run = 1; run <= study->iNumRuns; ++run) {
            int f = 1;
            bool same = true;
            for (int l : levels)
                same = same && study->GetTreatmentLevel(f++, run) == l;
            if (same) return run;
        }
        return 0;
    }

    // The contrast with that word.
    Contrast& contrast(const QString& word) {
        for (const auto& c : study->Contrasts)
            if (c->sName == word) return *c;
        ADD_FAILURE() << "no contrast " << word.toStdString();
        return *study->Contrasts.item(1);
    }

    Statistics stats;
};

// An analysis that draws its charts on the chart page, with the statistical
// tables in the build's folder: the page is empty before and after.
class ChartAnalysisTest : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        paths::setProgramFolder(builtFolder());
        chartPage().gphStart();
    }
    void TearDown() override {
        chartPage().gphStart();
        paths::setProgramFolder(QString());
        AnalysisTest::TearDown();
    }
};

} // namespace vx::test
