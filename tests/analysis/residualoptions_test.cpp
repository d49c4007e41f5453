// The options of the two residual dialogs as values: the charts each offers
// for a study, the rows a stored list ticks, the list written back, and the
// checks of OK.

#include "analysis/analysisoptions.h"
#include "model/studyfixture.h"
#include "stats/regress.h"

namespace vx::test {
namespace {

// Factors live in the application state and the study only lists their keys, so a test that builds
// a second study calls resetAppState() before it adds f1 and the rest again.
class ResidualOptionsTest : public StudyTest {
protected:
    // Takes at most four factors, since keys has four entries and a larger count would read past
    // its end. The study gets no runs or data: the offered charts are checked from its factors,
    // replications and flags alone.
    std::shared_ptr<Study> study(int factors, int reps, int flags) {
        const char* keys[] = {"f1", "f2", "f3", "f4"};
        for (int f = 0; f < factors; ++f)
            addFactor(QString::fromLatin1(keys[f]), QStringLiteral("Factor %1").arg(f + 1), {"10", "20"});
        auto s = std::make_shared<Study>();
        for (int f = 0; f < factors; ++f)
            s->Factors.add(std::make_shared<Item>(Item{QString::fromLatin1(keys[f])}));
        s->iReps = int16_t(reps);
        s->iDesFlag = int16_t(flags);
        return s;
    }
    static QStringList tokens(const std::vector<ResidualChartRow>& rows) {
        QStringList out;
        for (const ResidualChartRow& r : rows)
            out << r.token;
        return out;
    }
};

// Token -3 is the normal plot, -2 run order, -1 predicted values, and a positive token the factor
// at that position. With one replication a factorial design loses run order and the factor charts,
// while blocking brings back the factor charts only. Unstructured and central composite designs
// get no factor charts, however many replications they have.
TEST_F(ResidualOptionsTest, TheAnovaModelOffersWhatTheDesignAllows) {
    struct Case {
        const char* name;
        int reps, flags;
        QStringList offered;
    };
    const Case cases[] = {
        {"one replication", 1, DesFactorial, {"-3", "-1"}},
        {"replicated", 2, DesFactorial, {"-3", "-2", "-1", "1", "2"}},
        {"blocked, one replication", 1, DesBlocked, {"-3", "-1", "1", "2"}},
        {"unstructured", 1, DesUnstructured, {"-3", "-2", "-1"}},
        {"unstructured, replicated", 3, DesUnstructured, {"-3", "-2", "-1"}},
        {"central composite", 2, DesCentralComposite, {"-3", "-2", "-1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        resetAppState();
        EXPECT_EQ(tokens(ResidualChartsOffered(*study(2, k.reps, k.flags))), k.offered);
    }
    resetAppState();
    // Two factors and two replications give the rows -3, -2, -1, 1, 2, so index 2 is the predicted
    // chart and index 4 the second factor.
    const auto rows = ResidualChartsOffered(*study(2, 2, 0));
    EXPECT_EQ(rows[0].text, "Normal probability plot");
    EXPECT_EQ(rows[2].text, "Residuals against predicted values");
    EXPECT_EQ(rows[4].text, "Residuals by levels of Factor 2");
}

TEST_F(ResidualOptionsTest, TheRegressionOffersRunOrderForALocationModelOnly) {
    auto s = study(4, 1, 0);
    EXPECT_EQ(tokens(RegressionResidualChartsOffered(*s)),
              (QStringList{"-3", "-2", "-1", "1", "2", "3", "4"}));
    // The model of standard deviations has one value per run, and the run-order token -2 drops
    // out; the factor rows stay even with a single replication.
    s->REGRESS_iFlag = RegressRunSD | RegressCoded;
    EXPECT_EQ(tokens(RegressionResidualChartsOffered(*s)), (QStringList{"-3", "-1", "1", "2", "3", "4"}));
}

// A stored list ticks its rows whatever its order, and comes back in row
// order; a token not offered is dropped. The ANOVA model's dialog matches
// tokens by their rounded values, the regression's by their texts.
TEST_F(ResidualOptionsTest, StoredListsTickRowsAndComeBackInRowOrder) {
    auto s = study(3, 2, 0);
    const auto anova = ResidualChartsOffered(*s);
    EXPECT_EQ(ResidualChartList(anova, ResidualChartsTicked(anova, QStringLiteral("2,-3"), true)), "-3,2");
    // With true, 2.4 rounds to 2 and ticks the second factor, while 9 matches no row of a
    // three-factor study.
    EXPECT_EQ(ResidualChartList(anova, ResidualChartsTicked(anova, QStringLiteral("2.4,9,-1"), true)),
              "-1,2");
    s->REGRESS_iFlag = RegressRunSD;
    const auto regression = RegressionResidualChartsOffered(*s);
    // With false, "2.0" is not the text "2" and ticks nothing, and -2 is not offered for standard
    // deviations, so only -3 and 3 remain.
    EXPECT_EQ(ResidualChartList(regression,
                                ResidualChartsTicked(regression, QStringLiteral("3,-2,-3,2.0"), false)),
              "-3,3");
}

TEST_F(ResidualOptionsTest, OkChecksTheResponseAndOneToSixCharts) {
    struct Case {
        QString rv, charts;
        const char* key; // "" accepted
    };
    // Six charts pass and seven fail. The last case lacks both response and charts and expects the
    // response's key, which fixes the order of the checks.
    const Case cases[] = {
        {"", "-3", "REGerr1"},
        {"v1", "", "MCerr1"},
        {"v1", "-3,-2,-1,1,2,3", ""},
        {"v1", "-3,-2,-1,1,2,3,4", "MCerr1"},
        {"", "", "REGerr1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.charts.toStdString());
        const ResidualOptions o{k.rv, k.charts};
        EXPECT_EQ(o.validate().key, QString::fromLatin1(k.key));
    }
    // The first entry spells out std::pair because the bare braces after it take their type from
    // it. These options hold no response, so only the chart count decides.
    for (const auto& [charts, ok] : {std::pair{"", false}, {"-3", true}, {"-3,-2,-1,1,2,3", true},
                                     {"-3,-2,-1,1,2,3,4", false}}) {
        const OptionCheck check = RegressionResidualOptions{QString::fromLatin1(charts), false}.validate();
        EXPECT_EQ(check.passed(), ok) << charts;
        if (!ok) {
            EXPECT_EQ(check.message, "You must select between 1 and 6 charts!");
        }
    }
}

// The studentised bit is this dialog's; the model's bits stay.
TEST_F(ResidualOptionsTest, TheRegressionOptionsWriteBitFourOnly) {
    AnalysisSettings s;
    s.REGRESS_iFlag = RegressRunSD | RegressCoded | RegressStudentised;
    RegressionResidualOptions o = RegressionResidualOptions::from(s);
    EXPECT_TRUE(o.studentised);
    o.studentised = false;
    o.charts = QStringLiteral("-3,1");
    // Storing false must clear the studentised bit that s still carries, not merely leave it
    // unset.
    o.storeIn(s);
    EXPECT_EQ(s.REGRESS_iFlag, RegressRunSD | RegressCoded);
    EXPECT_EQ(s.REGRESS_RES_sCharts, "-3,1");
    // The way back: the bit is set again beside the two model bits.
    o.studentised = true;
    o.storeIn(s);
    EXPECT_EQ(s.REGRESS_iFlag, RegressRunSD | RegressCoded | RegressStudentised);
}

} // namespace
} // namespace vx::test
