// The run chart's charts and points, and the run-chart options as values.

#include "analysis/analysisoptions.h"
#include "analysis/runchart.h"
#include "charts/chart.h"
#include "charts/chartpage.h"
#include "frame/language.h"
#include "cataloguefixture.h"
#include "platform/specialvalues.h"
#include "stats/statistics.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <cmath>

namespace vx::test {

// Builds small studies with known observations, has the run chart drawn on the shared chart page,
// and compares the resulting charts point by point with figures worked out by hand. Tests set the
// scaling and flags on the study first, because drawing reads them from there. A helper then
// starts the page afresh, computes through a local statistics object and hands back the charts,
// while errors raised on the way are collected in the recorder. The last test needs no study or
// page: it checks how the options convert to and from the stored settings.
class RunChartTest : public CatalogueStudyTest {
protected:
    void SetUp() override {
        CatalogueStudyTest::SetUp();
        addFactor("f1", "Temperature", {"1", "2", "3", "4", "5"}, "Temp");
        // Ten responses exist so that a test can ask for more series than the eight a chart takes.
        for (int v = 1; v <= 10; ++v)
            addRespVar(QStringLiteral("v%1").arg(v), QStringLiteral("Resp%1").arg(v),
                       QStringLiteral("R%1").arg(v));
    }

    // Five runs of two replications; run 4 has no observation.
    std::shared_ptr<Study> fiveRuns(std::initializer_list<const char*> rvs = {"v1"}) {
        auto s = makeStudy({"f1"}, rvs, {{1}, {2}, {3}, {4}, {5}}, 2);
        const float y[5][2] = {{10, 12}, {14, 14}, {9, 11}, {MissingValue, MissingValue}, {16, 12}};
        // Study indices start at 1 and the array's at 0. Every response gets the same
        // observations, so the expected figures do not depend on which one is drawn.
        for (int v = 1; v <= s->StudyRespVars.count(); ++v)
            for (int i = 1; i <= 5; ++i)
                for (int k = 1; k <= 2; ++k) s->SetData(v, i, k, y[i - 1][k - 1]);
        return s;
    }

    // Draws the study on a restarted page, so charts of an earlier call are not counted again. The
    // shared pointers keep the returned charts usable after the page is restarted.
    std::vector<std::shared_ptr<Chart>> charts(const Study& s) {
        chartPage().gphStart();
        Statistics stats;
        SetupRunChart(chartPage(), s, stats);
        std::vector<std::shared_ptr<Chart>> out;
        for (int i = 1; i <= chartPage().Charts.count(); ++i) out.push_back(chartPage().Charts.item(i));
        return out;
    }

    static std::vector<float> ys(const Chart& c) {
        std::vector<float> v;
        for (const DataPoint& p : c.DataPoints) v.push_back(p.fY);
        return v;
    }
};

TEST_F(RunChartTest, AveragesAndRangesInEachScaling) {
    auto s = fiveRuns();
    s->RUN_flags = RunShowRange;
    const float M = MissingValue;
    // numpy 1.24 (float32): grand average 12.25, standard deviation of the
    // eight observations (ddof=1) 2.3145502; average range 8 / 4 = 2.
    const struct {
        // Averages 11, 14, 10 and 14 run from 10 to 14, so coded units use the middle 12 and
        // half-width 2: 11 becomes -0.5 and 14 becomes 1. Sigma units divide the distance from the
        // grand average: (11 - 12.25) / 2.3145502 = -0.54. Ranges are taken from the average range
        // 2 and divided by the same deviation: (4 - 2) / 2.3145502 = 0.864. An unknown scaling
        // such as 7 plots the actual values without an axis title.
        int scaling;
        const char* yTitle;
        std::vector<float> averages, ranges;
    } cases[] = {
        {0, "Actual", {11, 14, 10, M, 14}, {2, 0, 2, M, 4}},
        {1, "Coded units", {-0.5f, 1, -1, M, 1}, {0, -1, 0, M, 1}},
        {2, "Sigma units", {-0.5400618f, 0.75608647f, -0.97211117f, M, 0.75608647f},
         {0, -0.8640988f, 0, M, 0.8640988f}},
        {7, "", {11, 14, 10, M, 14}, {2, 0, 2, M, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaling);
        s->RUN_iScaling = int16_t(c.scaling);
        const auto cs = charts(*s);
        ASSERT_EQ(cs.size(), 2u);
        EXPECT_EQ(cs[0]->sTitle, QStringLiteral("Run chart of averages"));
        EXPECT_EQ(cs[1]->sTitle, QStringLiteral("Run chart of ranges"));
        for (const auto& ch : cs) {
            EXPECT_EQ(ch->ChartType, ChartRun);
            // One position more than the five runs.
            EXPECT_EQ(ch->xAxisCount, 6);
            EXPECT_EQ(ch->sXlabel, QStringLiteral("Run number"));
            EXPECT_EQ(ch->sYlabel, QString::fromLatin1(c.yTitle));
        }
        EXPECT_EQ(cs[0]->sTextType, QStringLiteral("Mean"));
        EXPECT_EQ(cs[1]->sTextType, QStringLiteral("Range"));
        const auto a = ys(*cs[0]), r = ys(*cs[1]);
        ASSERT_EQ(a.size(), 5u);
        ASSERT_EQ(r.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(a[i], c.averages[i], 1e-5) << i;
            EXPECT_NEAR(r[i], c.ranges[i], 1e-5) << i;
        }
        // The empty run is a point of its own; the next is joined to it.
        const auto& pts = cs[0]->DataPoints;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(pts[i].fX, float(i + 1));
            EXPECT_EQ(pts[i].bJoined, i > 0);
            EXPECT_EQ(pts[i].idf, 1);
            EXPECT_EQ(pts[i].iDotType, 1);
            EXPECT_EQ(pts[i].sId2, QStringLiteral("R1"));
            EXPECT_EQ(pts[i].sId, QString::number(i + 1));
        }
    }
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(RunChartTest, RangeChartOnlyWithReplicatedRanges) {
    auto s = fiveRuns();
    // The runs do have ranges here, so the cleared flag alone suppresses the second chart.
    s->RUN_flags = 0;
    EXPECT_EQ(charts(*s).size(), 1u);

    // One replication: the chart of values, never a range chart.
    auto one = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {3}}, 1);
    for (int i = 1; i <= 3; ++i) one->SetData(1, i, 1, float(i));
    one->RUN_flags = RunShowRange;
    auto cs = charts(*one);
    ASSERT_EQ(cs.size(), 1u);
    EXPECT_EQ(cs[0]->sTitle, QStringLiteral("Run chart of values"));

    // Three replications, every range 0.
    auto flatRuns = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 3);
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 3; ++k) flatRuns->SetData(1, i, k, float(i));
    // The flag is set and there are replications, but three equal observations per run leave no
    // range above 0 to plot.
    flatRuns->RUN_flags = RunShowRange;
    EXPECT_EQ(charts(*flatRuns).size(), 1u);
}

TEST_F(RunChartTest, EveryFifthRunNumberedAndEightSeriesAtMost) {
    auto s = makeStudy({"f1"}, {"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10"},
                       std::vector<std::vector<int>>(12, {1}), 1);
    // The value i * v gives each response its own slope, so the series differ.
    for (int v = 1; v <= 10; ++v)
        for (int i = 1; i <= 12; ++i) s->SetData(v, i, 1, float(i * v));
    s->RUN_flags = RunLabelEveryFifth;
    const auto cs = charts(*s);
    ASSERT_EQ(cs.size(), 1u);
    const auto& pts = cs[0]->DataPoints;
    // Twelve points for each of eight series, 96 in all; the ninth and tenth responses add none.
    ASSERT_EQ(pts.size(), 8u * 12u);
    QStringList ids;
    for (int i = 0; i < 12; ++i) ids << pts[size_t(i)].sId;
    EXPECT_EQ(ids, (QStringList{"", "", "", "", "5", "", "", "", "", "10", "", ""}));
    for (int v = 1; v <= 8; ++v) {
        // Series lie one after another in the list, so series 3 starts at index 24. Its first
        // point is not joined, otherwise a line would run back to the last run of series 2.
        const DataPoint& first = pts[size_t((v - 1) * 12)];
        EXPECT_EQ(first.iDotType, v);
        EXPECT_FALSE(first.bJoined);
        EXPECT_EQ(first.sId2, QStringLiteral("R%1").arg(v));
        if (v > 1) {
            EXPECT_TRUE(first.sId.isEmpty());
        }
    }
}

TEST_F(RunChartTest, AZeroDivisorIsAnErrorNeverAnInfinitePoint) {
    // Every run average the same: coded scaling divides by zero.
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 2);
    // Both runs average 5 although their observations differ, so only the spread of the averages
    // is zero.
    const float y[2][2] = {{4, 6}, {6, 4}};
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 2; ++k) s->SetData(1, i, k, y[i - 1][k - 1]);
    s->RUN_iScaling = 1;
    auto cs = charts(*s);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [SetupRunChart]")));
    // Charts begun before the error may remain on the page, but no point in them may hold the
    // result of the division.
    for (const auto& c : cs)
        for (const DataPoint& p : c->DataPoints) EXPECT_TRUE(std::isfinite(p.fY));
    Statistics stats;
    stats.Compute(*s);
    EXPECT_TRUE(RunChartHasFlatResponse(*s, stats));

    // Every observation the same: sigma scaling divides by zero.
    rec->shown.clear();
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 2; ++k) s->SetData(1, i, k, 5);
    s->RUN_iScaling = 2;
    cs = charts(*s);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.endsWith(QStringLiteral(" [SetupRunChart]")));
    for (const auto& c : cs)
        for (const DataPoint& p : c->DataPoints) EXPECT_TRUE(std::isfinite(p.fY));
}

// Flat is decided on the run averages as they are: 0.1 and 0.4 differ.
TEST_F(RunChartTest, FlatnessIsNotRounded) {
    // Rounded to whole numbers, both averages would be 0 and the response would look flat.
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 1);
    s->SetData(1, 1, 1, 0.1f);
    s->SetData(1, 2, 1, 0.4f);
    Statistics stats;
    stats.Compute(*s);
    EXPECT_FALSE(RunChartHasFlatResponse(*s, stats));
    s->RUN_iScaling = 1;
    const auto cs = charts(*s);
    // The middle is 0.25 and the half-width 0.15, so the two runs land on the ends of the coded
    // scale, -1 and 1.
    EXPECT_EQ(ys(*cs[0]), (std::vector<float>{-1, 1}));
}

TEST(RunChartOptions, ReadAndWriteTheStudy) {
    AnalysisSettings s;
    s.RUN_iScaling = 1;
    // 6 is 2 + 4, the bits behind the two booleans.
    s.RUN_flags = 6;
    const RunChartOptions o = RunChartOptions::from(s);
    EXPECT_EQ(o, (RunChartOptions{1, true, true}));
    // A flat response offers the actual values.
    EXPECT_EQ(RunChartOptions::from(s, true), (RunChartOptions{0, true, true}));
    s.RUN_flags = 1 | 8; // bits the dialog does not write
    // Storing replaces the whole flag word: 9 becomes 4, the bit of the third member, and bits 1
    // and 8 are not carried over.
    RunChartOptions{2, false, true}.storeIn(s);
    EXPECT_EQ(s.RUN_iScaling, 2);
    EXPECT_EQ(s.RUN_flags, 4);
}

} // namespace vx::test
