// The option values of the ANOM, ANOVA and pairwise dialogs without a
// window: their defaults, what OK refuses (the message keys, with the shipped
// texts, and the boundaries), and what they write into the study.

#include "analysis/analysisoptions.h"
#include "analysis/anovatable.h"
#include "anovafixture.h"
#include "support/shippedtext.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

class OptionsTest : public AnalysisTest {
protected:
    // The 2^3 design, one replication and unblocked unless asked.
    void build(int reps) {
        addFactors({levels(2), levels(2), levels(2)});
        fullFactorial(reps);
    }
    // A check refused with the key, showing the shipped English text.
    static void expectRefused(const OptionCheck& check, const char* key) {
        EXPECT_EQ(check.key, QString::fromLatin1(key));
        EXPECT_FALSE(check.passed());
        EXPECT_EQ(check.message, shippedEnglish(QString::fromLatin1(key)));
        EXPECT_FALSE(check.message.isEmpty());
    }
};

// A default-made value holds what a fresh study's settings hold.
TEST_F(OptionsTest, DefaultsAreThoseOfAFreshStudy) {
    const AnalysisSettings fresh;
    EXPECT_EQ(AnomOptions{}, AnomOptions::from(fresh));
    EXPECT_EQ(PairwiseOptions{}, PairwiseOptions::from(fresh));
    Study s;
    s.Clear();
    EXPECT_EQ(AnovaOptions{}, AnovaOptions::from(s));
    EXPECT_FLOAT_EQ(AnomOptions{}.alpha, 0.1f);
    EXPECT_FLOAT_EQ(AnovaOptions{}.alpha, 0.1f);
    EXPECT_FLOAT_EQ(PairwiseOptions{}.alpha, 0.05f);
}

// ------------------------------------------------------------------ ANOM

TEST_F(OptionsTest, AnomRunsEveryCheckAndTheLastRefusalSpeaks) {
    build(2);
    AnomOptions ok;
    ok.rvKey = QStringLiteral("v1");
    ok.alpha = 0.05f;
    ok.charts = QStringLiteral("1WX,1WR,f2");
    EXPECT_TRUE(ok.validate(*study).passed());
    EXPECT_TRUE(ok.validate(*study).message.isEmpty());

    struct Case {
        const char* name;
        QString rv;
        float alpha;
        QString charts;
        const char* key;
    };
    const Case cases[] = {
        {"no response", {}, 0.05f, "1WX", "ANOMerr3"},
        {"no alpha", "v1", 0.0f, "1WX", "ANOMerr4"},
        {"no response and no alpha", {}, 0.0f, "1WX", "ANOMerr4"},
        {"no chart", "v1", 0.05f, {}, "ANOMerr1"},
        {"all three missing", {}, 0.0f, {}, "ANOMerr1"},
        // The label shows no chart for the range chart alone or for a
        // factor the study does not hold.
        {"the range chart alone", "v1", 0.05f, "1WR", "ANOMerr1"},
        {"an unknown factor", "v1", 0.05f, "f9", "ANOMerr1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnomOptions o = ok;
        o.rvKey = c.rv;
        o.alpha = c.alpha;
        o.charts = c.charts;
        expectRefused(o.validate(*study), c.key);
    }
}

TEST_F(OptionsTest, AnomChartListsInWords) {
    build(2);
    EXPECT_EQ(AnomOneWayKey(*study), "1WX,1WR");
    // The pair shows as the one-way text alone.
    EXPECT_EQ(AnomChartsText(*study, QStringLiteral("1WX,1WR,f2")),
              "One-way ANOM (all runs), Factor 2 (main effect)");
    EXPECT_EQ(AnomChartsText(*study, QStringLiteral("f9,f1")), "Factor 1 (main effect)");
    EXPECT_EQ(AnomTokenText(*study, QStringLiteral("1WX,1WR")), "One-way ANOM (all runs)");
    EXPECT_THROW(AnomTokenText(*study, QStringLiteral("f9")), VxError);
    study->iReps = 1;
    EXPECT_EQ(AnomOneWayKey(*study), "1WX");
    EXPECT_EQ(AnomChartTokens(QStringLiteral("1WX,f1,f12")), (QStringList{"1WX", "f1", "f12"}));
}

// Six tokens is the most; the one-way pair counts two and says so.
TEST_F(OptionsTest, AnomChartChoiceCountsTokens) {
    const QString pair = QStringLiteral("1WX,1WR");
    expectRefused(CheckAnomChartChoice({}, pair), "ANOMerr1");
    EXPECT_TRUE(CheckAnomChartChoice(QStringLiteral("1WX,1WR,f1,f2,f3,f4"), pair).passed());
    EXPECT_TRUE(CheckAnomChartChoice(QStringLiteral("1WX,f1,f2,f3,f4,f5"), QStringLiteral("1WX")).passed());
    const OptionCheck seven = CheckAnomChartChoice(QStringLiteral("1WX,1WR,f1,f2,f3,f4,f5"), pair);
    EXPECT_EQ(seven.key, "ANOMerr2");
    EXPECT_EQ(seven.message, shippedEnglish(QStringLiteral("ANOMmsg2")) + u' ' +
                                 shippedEnglish(QStringLiteral("ANOMerr2")));
    // Seven factors without the pair: the message alone.
    expectRefused(CheckAnomChartChoice(QStringLiteral("f1,f2,f3,f4,f5,f6,f7"), pair), "ANOMerr2");
}

TEST_F(OptionsTest, AnomReadsAndWritesItsFields) {
    build(2);
    study->ANOM_flags = 3;
    study->ANOM_iSubgrouping = 2;
    study->ANOM_sCharts = QStringLiteral("f1");
    AnomOptions o = AnomOptions::from(*study);
    EXPECT_TRUE(o.excludeOutOfControl && o.labelEveryFifth);
    EXPECT_EQ(o.subgrouping, 2);
    o.rvKey = QStringLiteral("v1*");
    o.alpha = 0.01f;
    o.labelEveryFifth = false;
    o.subgrouping = 0;
    o.charts = QStringLiteral("1WX,1WR");
    o.storeIn(*study);
    EXPECT_EQ(study->ANOM_sRVkey, "v1*");
    EXPECT_FLOAT_EQ(study->ANOM_fAlpha, 0.01f);
    EXPECT_EQ(study->ANOM_flags, 1);
    EXPECT_EQ(study->ANOM_iSubgrouping, 0);
    EXPECT_EQ(study->ANOM_sCharts, "1WX,1WR");
    EXPECT_EQ(AnomOptions::from(*study), o);
}

// ------------------------------------------------------------------ ANOVA

TEST_F(OptionsTest, AnovaAlphaLiesStrictlyBetweenZeroAndOne) {
    build(2);
    AnovaOptions o = AnovaOptions::from(*study);
    ASSERT_EQ(o.rvKey, "v1");
    for (float alpha : {0.05f, 0.5f, 0.999f, 1e-6f}) {
        o.alpha = alpha;
        EXPECT_TRUE(o.validate().passed()) << alpha;
    }
    // A text that is no number reaches the value as 0.
    for (float alpha : {0.0f, 1.0f, -0.05f, 1.5f}) {
        o.alpha = alpha;
        expectRefused(o.validate(), "ANOVAerr1");
    }
    o.alpha = 0.05f;
    o.rvKey.clear();
    expectRefused(o.validate(), "ANOMerr3");
    // Both fail: the alpha's message replaces the response's.
    o.alpha = 1.0f;
    expectRefused(o.validate(), "ANOVAerr1");
}

TEST_F(OptionsTest, AnovaNoticeAndMarksOnlyWherePoolingApplies) {
    build(1);
    AnovaOptions o = AnovaOptions::from(*study);
    ASSERT_EQ(o.pooled.size(), size_t(study->Contrasts.count()));
    EXPECT_TRUE(o.nothingPooled(*study));
    o.pooled[2] = true;
    EXPECT_FALSE(o.nothingPooled(*study));
    EXPECT_EQ(AnovaNothingPooledText(), shippedEnglish(QStringLiteral("ANOVAmsg1")));

    // Writing what the study holds changes nothing; a mark does.
    EXPECT_FALSE(AnovaOptions::from(*study).storeIn(*study));
    EXPECT_TRUE(o.storeIn(*study));
    EXPECT_TRUE(study->Contrasts.item(3)->bPooled);
    EXPECT_FALSE(study->Contrasts.item(1)->bPooled);
    EXPECT_EQ(AnovaOptions::from(*study), o);

    AnovaOptions measure = o;
    measure.measure = MeasureMSD;
    EXPECT_TRUE(measure.storeIn(*study));
    EXPECT_EQ(study->ANOVA_iVariable, MeasureMSD);

    // Replicated: no notice, and the marks are left as they were.
    study->iReps = 2;
    AnovaOptions none = AnovaOptions::from(*study);
    std::fill(none.pooled.begin(), none.pooled.end(), false);
    EXPECT_FALSE(none.nothingPooled(*study));
    EXPECT_FALSE(none.storeIn(*study));
    EXPECT_TRUE(study->Contrasts.item(3)->bPooled);

    // Blocked alike.
    study->iReps = 1;
    study->iDesFlag |= DesBlocked;
    EXPECT_FALSE(none.nothingPooled(*study));
    EXPECT_FALSE(none.storeIn(*study));
    EXPECT_TRUE(study->Contrasts.item(3)->bPooled);
}

// ------------------------------------------------------------- pairwise

TEST_F(OptionsTest, PairwiseStopsAtTheFirstRefusal) {
    build(2);
    PairwiseOptions o;
    o.rvKey = QStringLiteral("v1");
    EXPECT_TRUE(o.validate().passed());
    o.alpha = 0;
    expectRefused(o.validate(), "ANOMerr4");
    o.rvKey.clear();
    expectRefused(o.validate(), "FXerr2");

    o = {QStringLiteral("v1*"), 0.01f, 1};
    o.storeIn(*study);
    EXPECT_EQ(study->PAIRWISE_sRVkey, "v1*");
    EXPECT_FLOAT_EQ(study->PAIRWISE_fAlpha, 0.01f);
    EXPECT_EQ(study->PAIRWISE_iAlgorithm, 1);
    EXPECT_EQ(PairwiseOptions::from(*study), o);
}

// ------------------------------------------------------- transformation

TEST_F(OptionsTest, XformParametersMustBeNumbers) {
    build(2);
    struct Case {
        const char* a;
        const char* b;
        const char* key; // nullptr: accepted
    };
    const Case cases[] = {
        {"1.5", "0", nullptr},
        {"", "", nullptr}, // empty reads as 0
        {" -2 ", "0.5", nullptr},
        {"x", "0", "XFMerr1"},
        {"x", "y", "XFMerr1"}, // a decides first
        {"1", "1e", "XFMerr2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        const XformOptions o{XformBoxCox, QString::fromLatin1(c.a), QString::fromLatin1(c.b)};
        if (c.key)
            expectRefused(o.validate(), c.key);
        else
            EXPECT_TRUE(o.validate().passed());
    }
}

// Taking the transformation away takes the analyses of the transformed
// values with it; the analyses of the plain values stay.
TEST_F(OptionsTest, XformWritesTheResponseAndForgetsItsTransformedAnalyses) {
    build(2);
    StudyRespVar& r = *study->StudyRespVars.item(1);
    XformOptions o{XformBoxCox, QStringLiteral("2"), QStringLiteral("0.5")};
    o.storeIn(*study, r);
    EXPECT_EQ(r.iType, XformBoxCox);
    EXPECT_FLOAT_EQ(r.fParam1, 2.0f);
    EXPECT_FLOAT_EQ(r.fParam2, 0.5f);
    // The dialog's texts, in the user's number format.
    EXPECT_EQ(XformOptions::from(r), (XformOptions{XformBoxCox, QStringLiteral("2"), shownNumber("0.5")}));

    study->ANOM_sRVkey = QStringLiteral("v1*");
    study->ANOVA_sRVkey = QStringLiteral("v1");
    o.type = XformNone;
    o.storeIn(*study, r);
    EXPECT_EQ(r.iType, XformNone);
    EXPECT_EQ(study->ANOM_sRVkey, QString());
    EXPECT_EQ(study->ANOVA_sRVkey, "v1");

    XformOptions bad{XformLog10, QStringLiteral("?"), {}};
    EXPECT_THROW(bad.storeIn(*study, r), VxError);
    EXPECT_EQ(r.iType, XformNone);
}

} // namespace
} // namespace vx::test
