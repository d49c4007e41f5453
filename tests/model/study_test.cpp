#include "frame/appstate.h"
#include "model/study.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(Study, ClearGivesTheDefaults) {
    resetAppState();
    settings().DefaultReps = 3;
    Study s;
    s.sKey = QStringLiteral("s4");
    s.sDesignName = QStringLiteral("L8");
    s.iNumRuns = 8;
    s.Treatments.add(std::make_shared<Treatment>());
    s.iSequence = SequenceByRun;
    s.ANOM_sRVkey = QStringLiteral("v1");
    s.RUN_iScaling = 2;
    s.REGRESS_Rterms.add(std::make_shared<Rterm>());
    s.bTag = true;
    s.sDesignParam = QStringLiteral("p");
    s.lDataPtr = 77;
    s.Clear();

    EXPECT_TRUE(s.sKey.isEmpty());
    EXPECT_EQ(s.iReps, 3);
    EXPECT_EQ(s.iNumRuns, 0);
    EXPECT_TRUE(s.sDesignName.isEmpty());
    EXPECT_TRUE(s.Treatments.isEmpty());
    EXPECT_FALSE(s.hasDataArray());
    EXPECT_EQ(s.iSequence, SequenceRandom);
    EXPECT_EQ(s.FXPLOT_sFilter, u"0;0");
    EXPECT_EQ(s.CONTOUR_sFilter, u"0;0");
    EXPECT_EQ(s.ANOM_fAlpha, 0.1f);
    EXPECT_EQ(s.ANOVA_fAlpha, 0.1f);
    EXPECT_EQ(s.PAIRWISE_fAlpha, 0.05f);
    EXPECT_EQ(s.MMP_flags, 1);
    EXPECT_EQ(s.REGRESS_RSM_iAlpha, 40);
    EXPECT_EQ(s.REGRESS_RSM_iBeta, 25);
    EXPECT_EQ(s.REGRESS_RSM_flags, 3);
    EXPECT_EQ(s.REGRESS_RSM_iNetSize, 10);
    EXPECT_EQ(s.CONTOUR_flags, 1);
    EXPECT_TRUE(s.ANOM_sRVkey.isEmpty());
    EXPECT_EQ(s.RUN_iScaling, 0);
    EXPECT_TRUE(s.REGRESS_Rterms.isEmpty());
    // Clear leaves the transient marks alone.
    EXPECT_TRUE(s.bTag);
    EXPECT_EQ(s.sDesignParam, u"p");
    EXPECT_EQ(s.lDataPtr, 77);
}

TEST(Study, ZapAnalysisByRVMatchesExactly) {
    Study s;
    s.ZapAnalyses();
    s.ANOVA_sRVkey = QStringLiteral("v1*");
    s.ANOM_sRVkey = QStringLiteral("v1");
    s.PAIRWISE_sRVkey = QStringLiteral("v1*");
    s.ANOM_fAlpha = 0.2f;
    s.ANOM_sCharts = QStringLiteral("a,b");
    s.FXPLOT_sF1Key = QStringLiteral("f1");
    s.ZapAnalysisByRV(QStringLiteral("v1*"));
    EXPECT_TRUE(s.ANOVA_sRVkey.isEmpty());
    EXPECT_TRUE(s.PAIRWISE_sRVkey.isEmpty());
    EXPECT_EQ(s.ANOM_sRVkey, u"v1");
    EXPECT_EQ(s.ANOM_fAlpha, 0.2f);
    EXPECT_EQ(s.ANOM_sCharts, u"a,b");
    EXPECT_EQ(s.FXPLOT_sF1Key, u"f1");
}

// Settings are copied as values: a copy's regression terms are its own.
TEST(AnalysisSettings, CopiesOwnTheirTerms) {
    AnalysisSettings a;
    a.REGRESS_Rterms.add(std::make_shared<Rterm>(Rterm{QStringLiteral("1"), 2.0f, 0.0f}));
    AnalysisSettings b = a;
    b.REGRESS_Rterms.item(1)->fBeta = 3.0f;
    AnalysisSettings c;
    c.REGRESS_Rterms.add(std::make_shared<Rterm>());
    c = a;
    c.REGRESS_Rterms.item(1)->sTerm = QStringLiteral("2");
    const AnalysisSettings& same = a;
    a = same;
    ASSERT_EQ(a.REGRESS_Rterms.count(), 1);
    EXPECT_EQ(a.REGRESS_Rterms.item(1)->fBeta, 2.0f);
    EXPECT_EQ(a.REGRESS_Rterms.item(1)->sTerm, u"1");
    EXPECT_EQ(c.REGRESS_Rterms.count(), 1);
    const AnalysisSettings moved = std::move(b);
    EXPECT_EQ(moved.REGRESS_Rterms.item(1)->fBeta, 3.0f);
}

TEST(StudyRespVar, ClearKeepsTheKey) {
    StudyRespVar r{QStringLiteral("K"), XformBoxCox, 1.5f, 0.5f};
    r.Clear();
    EXPECT_EQ(r.sKey, u"K");
    EXPECT_EQ(r.iType, XformNone);
    EXPECT_EQ(r.fParam1, 0.0f);
    EXPECT_EQ(r.fParam2, 0.0f);
}
