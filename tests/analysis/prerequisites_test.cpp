// What must hold before an analysis is shown or edited: the readiness of
// each analysis code, every sentence of GetAnalysisError on a small study
// that calls for it, the response lists of the dialogs and the free factors
// of the regression.

#include "analysis/prerequisites.h"
#include "anovafixture.h"
#include "model/analysiscodes.h"

#include <functional>

namespace vx::test {
namespace {

// Each test gets a small study of four runs by two replications and changes it through these
// helpers. The functions under test read both the study and the statistics computed from it, so a
// test that alters data, replications or flags must call refresh() before it asks for readiness, a
// reason or a response list.
class PrerequisitesTest : public AnalysisTest {
protected:
    // A replicated 2x2 study with two responses: Yield (v1, complete) and
    // Gloss (v2, transformed, one cell empty).
    void SetUp() override {
        // The base class must run first, because the lines below already work on the study.
        AnalysisTest::SetUp();
        addResponse(QStringLiteral("v2"), QStringLiteral("Gloss"), TargetMax, XformLog10);
        addFactors({levels(2), levels(2)});
        fullFactorial(2);
        // run + rep is at least 2, so the logarithm of Gloss is defined in every filled cell.
        for (int run = 1; run <= study->iNumRuns; ++run)
            for (int rep = 1; rep <= 2; ++rep) study->SetData(2, run, rep, float(run + rep));
        // Run 1 keeps its first replication, so Gloss is incomplete and unbalanced, yet no run of
        // it is wholly empty. Several cases below depend on exactly this state.
        study->SetData(2, 1, 2, MissingValue);
        refresh();
    }
    // The statistics are a snapshot: SetData alone does not bring them up to date.
    void refresh() { ComputeStudyStats(*study, stats); }
    // Covers both responses over the current run and replication counts. The statistics stay as
    // they were until refresh().
    void emptyAll() {
        for (int v = 1; v <= 2; ++v)
            for (int run = 1; run <= study->iNumRuns; ++run)
                for (int rep = 1; rep <= study->iReps; ++rep) study->SetData(v, run, rep, MissingValue);
    }
    // The term is the number of a factor as text: "2" with FreeFactorValue makes f2 a free factor.
    // "0" with NoFactorValue stands for no factor.
    void addTerm(const char* term, float value) {
        study->REGRESS_Rterms.add(
            std::make_shared<Rterm>(Rterm{QString::fromLatin1(term), 0.0f, value}));
    }
    bool ready(int code) { return IsAnalysisReady(*study, stats, code); }
    QString reason(int code) { return GetAnalysisError(*study, stats, code); }
};

// 1,100 runs of 30 replications hold 33,000 values of Yield, more than the
// statistics count: every analysis says so, none says there is no data.
TEST_F(PrerequisitesTest, StatisticsThatCannotCountTheDataSayWhyInsteadOfNoData) {
    // The four runs of SetUp have to go first, so that the study holds exactly the 1,100
    // treatments added below.
    study->ZapDesign();
    for (int r = 1; r <= 1100; ++r) {
        auto t = std::make_shared<Treatment>();
        t->SetZero(2);
        // The two remainders step through all four level pairs: r = 1 gives (2, 1), r = 2 gives
        // (1, 2), r = 3 gives (2, 2) and r = 4 gives (1, 1).
        t->SetLevel(1, 1 + r % 2);
        t->SetLevel(2, 1 + (r / 2) % 2);
        study->Treatments.add(t);
    }
    study->iNumRuns = 1100;
    study->iReps = 30;
    // Both counts are set before the array is laid out, and the values are written only
    // afterwards.
    study->SetDataArray();
    // Only Yield is filled. Gloss stays empty, and still the limit has to be the reason given, not
    // the missing data.
    for (int run = 1; run <= 1100; ++run)
        for (int rep = 1; rep <= 30; ++rep) study->SetData(1, run, rep, float(run % 7));
    refresh();
    EXPECT_TRUE(stats.tooManyObservations());
    EXPECT_TRUE(StatsLimitText().contains(QStringLiteral("32767")));
    // The limit must win over the sentence each analysis would otherwise give, so all seven codes
    // are held to the same text.
    for (int code : {AnalysisANOM, AnalysisANOVA, AnalysisResiduals, AnalysisEffectsPlot,
                     AnalysisRegression, AnalysisPairwise, AnalysisRunChart}) {
        EXPECT_FALSE(ready(code)) << code;
        EXPECT_EQ(reason(code), StatsLimitText()) << code;
    }
    // A study the statistics can count again is judged by its data.
    study->iReps = 2;
    // 1,100 runs of 2 replications are 2,200 values at most, well under the limit. The new array
    // starts out empty and is not filled again, which is why the run chart now reports that there
    // is no data.
    study->SetDataArray();
    refresh();
    EXPECT_FALSE(stats.tooManyObservations());
    EXPECT_EQ(reason(AnalysisRunChart), QStringLiteral("There is no data - cannot perform this analysis"));
}

// Each case brings the study into one state and names the sentence expected for one code. The
// reasons are tested in a fixed order inside GetAnalysisError, so a setup must also clear away
// whatever would be reported earlier.
TEST_F(PrerequisitesTest, EverySentenceOfGetAnalysisError) {
    struct Case {
        const char* what;
        int code;
        std::function<void()> setup;
        const char* sentence;
    };
    const auto noData = [this] { emptyAll(); };
    const auto centralComposite = [this] {
        study->iDesFlag |= DesCentralComposite;
    };
    // fill() has to follow SetDataArray(), which leaves the cells empty. Without it the reason
    // would be the missing data and not the single replication.
    const auto oneRep = [this] {
        study->iReps = 1;
        study->SetDataArray();
        fill();
    };
    // A null setup means the study is judged just as SetUp() leaves it.
    const Case cases[] = {
        {"ANOM, a response with an empty cell", AnalysisANOM, nullptr,
         "Cannot perform ANOM without a complete data set"},
        {"ANOM, central composite", AnalysisANOM,
         [this] {
             // The empty cell of Gloss is filled first, since by itself it already brings the
             // sentence about an incomplete data set, as in the case above.
             study->SetData(2, 1, 2, 1.0f);
             study->iDesFlag |= DesCentralComposite;
         },
         "Analysis is not available for Central Composite Designs"},
        {"ANOM, complete", AnalysisANOM, [this] { study->SetData(2, 1, 2, 1.0f); },
         ""},
        {"ANOVA, a run empty in every response", AnalysisANOVA,
         [this] {
             // Run 3 has to lose both replications in both responses. The next case takes away a
             // single cell, so run 3 still has data.
             for (int v = 1; v <= 2; ++v)
                 for (int rep = 1; rep <= 2; ++rep) study->SetData(v, 3, rep, MissingValue);
         },
         "At least one full replication is missing - cannot perform ANOVA"},
        {"ANOVA, one response with data in every run", AnalysisANOVA,
         [this] { study->SetData(1, 3, 1, MissingValue); }, ""},
        {"residuals, no data", AnalysisResiduals, noData,
         "There is no data - cannot perform this analysis"},
        {"residuals, one replication", AnalysisResiduals, oneRep,
         "The number of replications must be greater than 1 to perform residuals analysis"},
        {"residuals of a blocked design", AnalysisResiduals,
         [this, noData] {
             noData();
             study->iDesFlag |= DesBlocked;
         },
         ""},
        {"effects plot, no data", AnalysisEffectsPlot, noData,
         "There is no data - cannot perform this analysis"},
        {"response plot, central composite", AnalysisResponsePlot, centralComposite,
         "Analysis is not available for Central Composite Designs"},
        {"marginal means, central composite", AnalysisMarginalMeans, centralComposite,
         "Analysis is not available for Central Composite Designs"},
        {"regression, no data", AnalysisRegression, noData,
         "There is no data - cannot perform this analysis"},
        {"regression, no numeric factor", AnalysisRegression,
         [this] {
             // The data stay in place, so the check for data passes and the kind of the factors
             // decides.
             for (const auto& f : problem->Factors)
                 f->iFlag = FactorNonNumeric;
         },
         "There are no quantitative factors - cannot perform regression"},
        {"pairwise, unbalanced", AnalysisPairwise,
         [this] { study->SetData(1, 2, 2, MissingValue); },
         "Cannot perform a Pairwise Comparison when the study is unbalanced"},
        {"pairwise, one replication", AnalysisPairwise, oneRep,
         "The number of replications must be greater than 1 to perform this analysis"},
        {"regression residuals without a model", AnalysisRegressionResiduals, nullptr,
         "You must setup the Regression Equation first"},
        {"contour without a model", AnalysisContour, nullptr,
         "You must compute a Regression Equation first"},
        {"response surface of one factor", AnalysisResponseSurface,
         [this] {
             // Having terms at all gets past the sentence about a missing equation. Only "1" is a
             // free factor, one short of the two a surface needs.
             addTerm("0", NoFactorValue);
             addTerm("1", FreeFactorValue);
         },
         "You need at least two factors to use this analysis"},
        {"screening charts without ANOVA settings", AnalysisScree,
         [this] { study->ANOVA_sRVkey.clear(); },
         "Before you can perform this analysis you need to setup the ANOVA parameters"},
        {"screening charts of two contrasts", AnalysisScree,
         [this] {
             // The ANOVA key is cleared here as in the case before, yet the sentence is about
             // contrasts: their number is checked first. The 2x2 study has three, and removing the
             // third leaves two.
             study->ANOVA_sRVkey.clear();
             study->Contrasts.remove(3);
         },
         "There are less than 3 contrasts - cannot perform analysis"},
        {"calculator without a model", AnalysisCalculator, nullptr,
         "You must compute a Regression Equation first"},
        {"run chart, no data", AnalysisRunChart, noData,
         "There is no data - cannot perform this analysis"},
        {"code 12", 12, noData, ""},
        {"rank order", AnalysisRankOrder, noData, ""},
        {"scattergram", AnalysisScattergram, noData, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setups change flags, data and terms, so every case starts from a newly built study. The
        // lambdas capture this and look up the study when they run, and so reach the new one.
        SetUp();
        if (c.setup) c.setup();
        // SetUp() computed the statistics before the case changed the study.
        refresh();
        EXPECT_EQ(reason(c.code), QString::fromLatin1(c.sentence));
        TearDown();
    }
}

// Readiness is a separate question from the reason above: a contour plot counts as ready here
// without any model, while GetAnalysisError asks for a regression equation first.
TEST_F(PrerequisitesTest, ReadinessByCode) {
    struct Case {
        const char* what;
        int code;
        std::function<void()> setup;
        bool ready;
    };
    const Case cases[] = {
        {"ANOVA as set up", AnalysisANOVA, nullptr, true},
        {"ANOVA of a transformed column judged by its raw data", AnalysisANOVA,
         [this] { study->ANOVA_sRVkey = QStringLiteral("v2*"); }, true},
        {"ANOVA of a key the study does not hold", AnalysisANOVA,
         [this] { study->ANOVA_sRVkey = QStringLiteral("v9"); }, false},
        {"ANOVA with alpha 0", AnalysisANOVA,
         [this] { study->ANOVA_fAlpha = 0; }, false},
        {"ANOVA with alpha 1", AnalysisANOVA,
         [this] { study->ANOVA_fAlpha = 1; }, false},
        {"ANOVA with a run empty", AnalysisANOVA,
         [this] {
             for (int rep = 1; rep <= 2; ++rep) study->SetData(1, 2, rep, MissingValue);
         },
         false},
        {"ANOVA of standard deviations with one replication", AnalysisANOVA,
         [this] {
             // With iVariable 1 the analysis runs on standard deviations, and a single value per
             // run has none.
             study->iReps = 1;
             study->SetDataArray();
             fill();
             study->ANOVA_iVariable = 1;
         },
         false},
        {"ANOVA of the MSD from a numeric target with one replication", AnalysisANOVA,
         [this] {
             // The same single replication with iVariable 2, for a response with a numeric target:
             // one value per run is not enough here either.
             study->iReps = 1;
             study->SetDataArray();
             fill();
             study->ANOVA_iVariable = 2;
         },
         false},
        {"ANOVA of the MSD from a target to maximise with one replication", AnalysisANOVA,
         [this] {
             // Differs from the case above in the response: v2 was given TargetMax in SetUp(), and
             // for that target one value per run will do. All four runs get a positive value.
             study->iReps = 1;
             study->SetDataArray();
             fill();
             study->ANOVA_sRVkey = QStringLiteral("v2");
             study->SetData(2, 1, 1, 3.0f);
             study->SetData(2, 2, 1, 3.0f);
             study->SetData(2, 3, 1, 3.0f);
             study->SetData(2, 4, 1, 4.0f);
             study->ANOVA_iVariable = 2;
         },
         true},
        {"ANOM of the complete response", AnalysisANOM,
         [this] {
             study->ANOM_sRVkey = QStringLiteral("v1");
             study->ANOM_sCharts = QStringLiteral("1WX");
         },
         true},
        {"ANOM of a response with an empty cell", AnalysisANOM,
         [this] {
             // The settings match the case before except for the key, so the empty cell in run 1
             // of v2 alone makes the difference.
             study->ANOM_sRVkey = QStringLiteral("v2");
             study->ANOM_sCharts = QStringLiteral("1WX");
         },
         false},
        {"ANOM with a negative alpha", AnalysisANOM,
         [this] {
             // Response and charts are those of the ready case, which leaves alpha as the only
             // cause.
             study->ANOM_sRVkey = QStringLiteral("v1");
             study->ANOM_sCharts = QStringLiteral("1WX");
             study->ANOM_fAlpha = -0.05f;
         },
         false},
        {"pairwise of an unbalanced response", AnalysisPairwise,
         [this] { study->PAIRWISE_sRVkey = QStringLiteral("v2"); }, false},
        {"pairwise of a balanced response", AnalysisPairwise,
         [this] { study->PAIRWISE_sRVkey = QStringLiteral("v1"); }, true},
        {"screening charts with three contrasts", AnalysisScree,
         [this] { study->ANOVA_sCharts = QStringLiteral("0"); }, true},
        {"regression with a model", AnalysisRegression,
         [this] {
             // A key and one term are enough, even when that term names no factor.
             study->REGRESS_sRVkey = QStringLiteral("v1");
             addTerm("0", NoFactorValue);
         },
         true},
        {"run chart, some data", AnalysisRunChart, nullptr, true},
        {"run chart, no data", AnalysisRunChart, [this] { emptyAll(); }, false},
        {"contour plot", AnalysisContour, nullptr, true},
        {"non-linearity test", AnalysisNonLinearity, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.setup) c.setup();
        refresh();
        EXPECT_EQ(ready(c.code), c.ready);
        TearDown();
    }
}

TEST_F(PrerequisitesTest, ResponseListsFollowTheDataEachAnalysisNeeds) {
    // The empty cell keeps Gloss out of the ANOM list, and its transformed column with it.
    EXPECT_EQ(RVComboEntries(*study, stats, AnalysisANOM), QStringList{"Yield"});
    const QStringList all{"Yield", "Gloss", "Gloss*"};
    EXPECT_EQ(RVComboEntries(*study, stats, AnalysisANOVA), all);
    EXPECT_EQ(RVComboEntries(*study, stats, AnalysisRegression), all);
    // With run 3 wholly empty, Gloss and Gloss* both leave the ANOVA list. The pairwise list keeps
    // them, although Gloss is unbalanced and the comparison itself would not be ready.
    for (int rep = 1; rep <= 2; ++rep) study->SetData(2, 3, rep, MissingValue);
    refresh();
    EXPECT_EQ(RVComboEntries(*study, stats, AnalysisANOVA), QStringList{"Yield"});
    EXPECT_EQ(RVComboEntries(*study, stats, AnalysisPairwise), all);
}

// GetRSMFactors stores the keys of the first two free factors in the order of the terms, not of
// the factor numbers. It returns -1 for fewer than two, 1 for exactly two and 0 for more.
TEST_F(PrerequisitesTest, FreeFactorsOfTheRegression) {
    study->REGRESS_sRVkey = QStringLiteral("v1");
    // A third factor is needed for term "3" further down.
    addFactor(levels(2));
    // A marker that shows whether the second key is written: with one free factor it must survive.
    study->sRSM_f2Key = QStringLiteral("old");
    addTerm("0", NoFactorValue);
    addTerm("2", FreeFactorValue);
    EXPECT_EQ(GetRSMFactors(*study, stats), -1);
    EXPECT_EQ(study->sRSM_f1Key, "f2");
    EXPECT_EQ(study->sRSM_f2Key, "old");
    addTerm("1", FreeFactorValue);
    EXPECT_EQ(GetRSMFactors(*study, stats), 1);
    EXPECT_EQ(study->sRSM_f2Key, "f1");
    // The third free factor changes only the result. Both keys stay with the first two terms, f2
    // and f1.
    addTerm("3", FreeFactorValue);
    EXPECT_EQ(GetRSMFactors(*study, stats), 0);
    EXPECT_EQ(study->sRSM_f1Key, "f2");
    EXPECT_EQ(study->sRSM_f2Key, "f1");
    // Without a ready regression nothing is touched.
    study->REGRESS_sRVkey.clear();
    // The three free terms are still there, so a key written by mistake would show up in the
    // emptied field.
    study->sRSM_f1Key.clear();
    EXPECT_EQ(GetRSMFactors(*study, stats), -1);
    EXPECT_TRUE(study->sRSM_f1Key.isEmpty());
}

} // namespace
} // namespace vx::test
