// The response plot as the view fills it: the nodes and labels of two and
// three factors, the cell values of each measure (worked by hand from the
// definitions: averages of all observations, the MSD about a numeric
// target and about a target to maximise), the value texts, and the runs
// and targets that give no MSD.

#include "analysis/responseplot.h"
#include "chartviewfixture.h"
#include "frame/language.h"
#include "platform/specialvalues.h"
#include "support/userlocale.h"

namespace vx::test {
namespace {

class ResponsePlotTest : public ChartViewTest {
protected:
    // Two factors of 2 and 3 levels, one run per cell, two replications.
    std::shared_ptr<Study> grid(const std::vector<std::vector<float>>& data, int reps = 2) {
        std::vector<std::vector<int>> runs;
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 2; ++i)
                runs.push_back({i, j, 1});
        auto s = numericStudy({{"1", "2"}, {"a", "b", "c"}, {"x", "y"}}, runs, reps, data);
        s->RESPONSE_sRVkey = QStringLiteral("v1");
        s->RESPONSE_sF1Key = QStringLiteral("f1");
        s->RESPONSE_sF2Key = QStringLiteral("f2");
        return s;
    }
    void run(Study& s) { SetupResponsePlot(chartPage(), s, stats); }
    static void setTarget(float t) { app().ThisProblem()->RespVars.item(QStringLiteral("v1"))->fTarget = t; }
};

// 2 x 3 levels: six nodes, i outermost, then two and three labels.
TEST_F(ResponsePlotTest, NodesThenLabels) {
    auto s = grid({{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}});
    s->RESPONSE_iFlag = 1;
    run(*s);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartResponse2});
    const Chart& c = chartAt(1);
    EXPECT_EQ(c.xAxisCount, 2);
    EXPECT_EQ(c.yAxisCount, 3);
    EXPECT_EQ(c.sTitle, uiText("Cht9", "Response plot of") + QStringLiteral(" Y (Avg)"));
    EXPECT_EQ(c.sXlabel, "A");
    EXPECT_EQ(c.sYlabel, "B");
    EXPECT_EQ(c.sText2, "Y");
    EXPECT_EQ(c.fValue, 1.0f);
    ASSERT_EQ(c.DataPoints.size(), 6u + 2u + 3u);
    const QStringList ids{"1,a", "1,b", "1,c", "2,a", "2,b", "2,c"};
    const QStringList values{"2", "6", "10", "3", "7", "11"};
    for (int n = 0; n < 6; ++n) {
        const DataPoint& p = c.DataPoints[size_t(n)];
        EXPECT_TRUE(p.bJoined);
        EXPECT_EQ(p.fX, float(n / 3 + 1));
        EXPECT_EQ(p.fY, float(n % 3 + 1));
        EXPECT_EQ(p.sId, ids[n]);
        EXPECT_EQ(p.sId2, values[n]);
    }
    for (int n = 6; n < 11; ++n) {
        const DataPoint& p = c.DataPoints[size_t(n)];
        EXPECT_FALSE(p.bJoined);
        EXPECT_EQ(n < 8 ? p.fX : p.fY, float(n < 8 ? n - 5 : n - 7));
        EXPECT_EQ(n < 8 ? p.fY : p.fX, 0.0f);
    }
    EXPECT_EQ(c.DataPoints[8].sId, "a");
    EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
}

// The values of each measure: averages weigh every observation alike when
// one is missing; the MSD about 10 of 9 and 11 is 2; about a target to
// maximise the mean of 1/y^2 of 1 and 2 is 0.625; four figures whatever
// NumSF.
TEST_F(ResponsePlotTest, TheMeasures) {
    struct Case {
        int measure;
        float target;
        std::vector<std::vector<float>> data;
        QString first;
    };
    const float M = MissingValue;
    for (const Case& k : {Case{0, 0, {{1, M}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}, "1"},
                          Case{2, 10, {{9, 11}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}, "2"},
                          Case{2, TargetMax, {{1, 2}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}, "0.625"},
                          Case{0, 0, {{12.3456f, 12.3456f}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}, "12.35"},
                          Case{1, 0, {{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}}, "1.414"}}) {
        SCOPED_TRACE(k.first.toStdString());
        fresh();
        settings().NumSF = 7;
        auto s = grid(k.data);
        setTarget(k.target);
        s->RESPONSE_iVariable = int16_t(k.measure);
        run(*s);
        EXPECT_EQ(chartAt(1).DataPoints[0].sId2, shownNumber(k.first));
        EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
    }
}

// No MSD: a run of one observation under a numeric target, a run without
// data under a target to maximise; standard deviations of one replication.
TEST_F(ResponsePlotTest, RunsWithoutAValue) {
    const float M = MissingValue;
    for (const float target : {10.0f, TargetMax}) {
        SCOPED_TRACE(target);
        fresh();
        auto s = grid({{9, M}, {M, M}, {5, 7}, {6, 8}, {9, 11}, {10, 12}});
        setTarget(target);
        s->RESPONSE_iVariable = 2;
        run(*s);
        const Chart& c = chartAt(1);
        EXPECT_EQ(c.DataPoints[1].sId2,
                  shownNumber(target == 10.0f ? QStringLiteral("18") : QStringLiteral("0.0302")));
        // Run 1 (9 alone) has an MSD only about a target to maximise.
        EXPECT_EQ(c.DataPoints[0].sId2.isEmpty(), target != TargetMax);
        // Run 2 has no data at all.
        EXPECT_TRUE(c.DataPoints[3].sId2.isEmpty());
        EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
    }
    fresh();
    auto one = grid({{1}, {2}, {3}, {4}, {5}, {6}}, 1);
    one->RESPONSE_iVariable = 1;
    run(*one);
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(chartAt(1).DataPoints[size_t(n)].sId2.isEmpty());
}

// An MSD no run can have is refused with its reason, as the ANOVA and the
// screening charts refuse it, and no chart of empty nodes is drawn: a
// target to minimise or none; a numeric target with one replication. A
// target to maximise needs no replications.
TEST_F(ResponsePlotTest, AnMsdNoRunCanHaveIsRefused) {
    struct Case {
        float target;
        int reps;
        const char* message;
    };
    const char* noTarget = "The mean-square deviation needs a numeric target or a target to maximise";
    const char* oneRep = "The mean-square deviation from a numeric target needs two or more replications";
    for (const Case& k : {Case{TargetMin, 2, noTarget}, Case{MissingValue, 2, noTarget},
                          Case{10.0f, 1, oneRep}, Case{TargetMax, 1, nullptr}}) {
        SCOPED_TRACE(k.target);
        fresh();
        auto s = k.reps == 1 ? grid({{1}, {2}, {3}, {4}, {5}, {6}}, 1)
                             : grid({{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}});
        setTarget(k.target);
        s->RESPONSE_iVariable = 2;
        run(*s);
        if (!k.message) {
            EXPECT_TRUE(rec->shown.empty()) << boxTexts().join(u'|').toStdString();
            EXPECT_EQ(chartAt(1).DataPoints[0].sId2, "1");
            continue;
        }
        EXPECT_EQ(boxTexts(), QStringList{QString::fromLatin1(k.message) + " [SetupResponsePlot]"});
        EXPECT_EQ(chartPage().Charts.count(), 0);
    }
}

// A third factor: kind 11 with its depth, nodes k innermost, its labels
// last; an observation of 0 under a target to maximise ends the call.
TEST_F(ResponsePlotTest, AThirdFactorAndAFailure) {
    auto s = grid({{1, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}});
    s->RESPONSE_sF3Key = QStringLiteral("f3");
    run(*s);
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartResponse3});
    const Chart& c = chartAt(1);
    EXPECT_EQ(c.zAxisCount, 2);
    EXPECT_EQ(c.sText1, "C");
    ASSERT_EQ(c.DataPoints.size(), 12u + 2u + 3u + 2u);
    EXPECT_EQ(c.DataPoints[0].sId, "1,a,x");
    EXPECT_EQ(c.DataPoints[1].sId, "1,a,y");
    EXPECT_EQ(c.DataPoints[1].sId2, QString()); // no run at level y
    EXPECT_EQ(c.DataPoints[18].fZ, 2.0f);
    EXPECT_EQ(c.DataPoints[18].sId, "y");

    fresh();
    auto z = grid({{0, 3}, {2, 4}, {5, 7}, {6, 8}, {9, 11}, {10, 12}});
    setTarget(TargetMax);
    z->RESPONSE_iVariable = 2;
    run(*z);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(u" [SetupResponsePlot]"));
    ASSERT_EQ(kinds(), std::vector<int32_t>{ChartResponse2});
    EXPECT_TRUE(chartAt(1).sTitle.isEmpty());
}

} // namespace
} // namespace vx::test
