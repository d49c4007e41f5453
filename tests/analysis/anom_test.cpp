// The analysis of means: the decision limits of the one-way and main-effects
// charts against a hand computation, the range chart's limits, runs left out
// for their ranges, the order of subgroups, levels of unequal counts, and a
// look-up the tables cannot answer.

#include "analysis/anom.h"
#include "anovafixture.h"
#include "charts/chartpage.h"
#include "frame/helpers.h"
#include "platform/specialvalues.h"
#include "stats/stattables.h"
#include "support/userlocale.h"

#include <cmath>

namespace vx::test {
namespace {

class AnomTest : public ChartAnalysisTest {
protected:
    void SetUp() override {
        ChartAnalysisTest::SetUp();
        study->ANOM_sRVkey = QStringLiteral("v1");
        study->ANOM_fAlpha = 0.05f;
    }

    const Chart& draw(const QString& charts) {
        SetupANOM(chartPage(), *study, stats, charts);
        return *chartPage().Charts.item(1);
    }
    const Chart& chart(int i) const { return *chartPage().Charts.item(i); }

    // The run's average and range, computed here from the stored cells.
    double average(int run) const {
        double s = 0;
        for (int k = 1; k <= study->iReps; ++k)
            s += study->GetData(1, run, k);
        return s / study->iReps;
    }
    double range(int run) const {
        double lo = 1e30, hi = -1e30;
        for (int k = 1; k <= study->iReps; ++k) {
            lo = std::min(lo, double(study->GetData(1, run, k)));
            hi = std::max(hi, double(study->GetData(1, run, k)));
        }
        return hi - lo;
    }

    // v, d2 of TableB and H of TableD for the study's subgroups.
    struct Constants {
        float v = 0, d2 = 0, h = 0;
    };
    Constants constants(int k) const {
        Constants c;
        EXPECT_TRUE(ReadTableB(study->iReps, study->iNumRuns, c.v, c.d2));
        EXPECT_TRUE(ReadTableD(study->ANOM_fAlpha, c.v, int16_t(k), c.h));
        return c;
    }
};

// Eight runs of three replications: X̿ ± H·R̄ / (d2·√3), the range chart's
// D3·R̄ (none below subgroups of 7) and D4·R̄, and the main effect of a
// two-level factor whose levels hold 12 observations each.
TEST_F(AnomTest, LimitsOfTheThreeChartsFollowTheHandComputation) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(3);
    ASSERT_EQ(study->iNumRuns, 8);
    draw(QStringLiteral("1WX,1WR,f1"));
    ASSERT_EQ(chartPage().Charts.count(), 3);
    EXPECT_TRUE(rec->shown.empty());

    double sumAvg = 0, sumR = 0;
    for (int run = 1; run <= 8; ++run) {
        sumAvg += average(run);
        sumR += range(run);
    }
    const double grand = sumAvg / 8, rbar = sumR / 8;
    const Constants c = constants(8);
    const double halfWidth = c.h * rbar / (c.d2 * std::sqrt(3.0));

    const Chart& x = chart(1);
    EXPECT_EQ(x.ChartType, ChartDecision);
    EXPECT_EQ(x.sTextType, "X-bar");
    EXPECT_EQ(x.xAxisCount, 9);
    EXPECT_EQ(x.sText1, "Run order");
    ASSERT_EQ(x.DataPoints.size(), 8u);
    for (int run = 1; run <= 8; ++run)
        EXPECT_NEAR(x.DataPoints[size_t(run - 1)].fY, average(run), 1e-4);
    EXPECT_NEAR(x.fCentreLine, grand, 1e-4);
    EXPECT_NEAR(x.fUpperLimit, grand + halfWidth, 1e-4);
    EXPECT_NEAR(x.fLowerLimit, grand - halfWidth, 1e-4);
    // The caption is in the user's number format: decimal commas in a
    // decimal-comma locale, and no point at all.
    EXPECT_EQ(x.sText2, QStringLiteral("v=") + FormatSF(c.v) + QStringLiteral(", H=") + FormatSF(c.h) +
                            QStringLiteral(", alpha=") + shownNumber("0.05"));
    if (runInDecimalCommaLocale()) {
        EXPECT_FALSE(x.sText2.contains(u'.')) << x.sText2.toStdString();
    }

    // D4 for subgroups of 3 is 2.574 (Montgomery, Introduction to
    // Statistical Quality Control, Appendix VI); D3 does not exist.
    const Chart& r = chart(2);
    EXPECT_EQ(r.sTextType, "Range");
    EXPECT_NEAR(r.fCentreLine, rbar, 1e-4);
    EXPECT_NEAR(r.fUpperLimit, 2.574 * rbar, 1e-3 * rbar);
    EXPECT_EQ(r.fLowerLimit, MissingValue);
    EXPECT_LE(r.fYMin, 0.0f);

    const Chart& m = chart(3);
    EXPECT_EQ(m.sTextType, "Main");
    EXPECT_EQ(m.xAxisCount, 4);
    ASSERT_EQ(m.DataPoints.size(), 2u);
    EXPECT_EQ(m.DataPoints[0].fX, 1.0f);
    EXPECT_EQ(m.DataPoints[1].fX, 3.0f);
    const Constants c2 = constants(2);
    const double mainHalf = c2.h * rbar / (c.d2 * std::sqrt(12.0));
    EXPECT_NEAR(m.fCentreLine, grand, 1e-4);
    EXPECT_NEAR(m.fUpperLimit, grand + mainHalf, 1e-4);
    EXPECT_NEAR(m.fLowerLimit, grand - mainHalf, 1e-4);
    EXPECT_TRUE(m.LinePoints.empty());
}

// With the exclusion flag a run whose range passes D4 times the mean range
// of all runs is marked and left out of X̿, R̄ and the count of means.
TEST_F(AnomTest, ARunOutOfControlIsLeftOutUnderFlagOne) {
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(3);
    study->SetData(1, 5, 1, study->GetData(1, 5, 1) + 100.0f);
    for (const int flags : {0, 1}) {
        SCOPED_TRACE(flags);
        chartPage().gphStart();
        study->ANOM_flags = int16_t(flags);
        const Chart& x = draw(QStringLiteral("1WX"));
        double sumAvg = 0, sumR = 0;
        int k = 0;
        for (int run = 1; run <= 8; ++run) {
            if (flags == 1 && run == 5) continue;
            sumAvg += average(run);
            sumR += range(run);
            ++k;
        }
        const Constants c = constants(k);
        const double grand = sumAvg / k;
        EXPECT_EQ(x.DataPoints[4].iDotType, flags == 1 ? 6 : 1);
        EXPECT_NEAR(x.fCentreLine, grand, 1e-3);
        EXPECT_NEAR(x.fUpperLimit, grand + c.h * sumR / k / (c.d2 * std::sqrt(3.0)), 1e-3);
    }
}

// Grouped by a three-level factor: level by level, by run within a level;
// the first point of a level starts a new line and names its level; with
// every fifth point labelled only the fifth keeps its run number.
TEST_F(AnomTest, SubgroupsOrderedByAFactor) {
    addFactors({levels(3), levels(2)});
    fullFactorial(2);
    study->ANOM_iSubgrouping = 1;
    study->ANOM_flags = 2;
    const Chart& x = draw(QStringLiteral("1WX,1WR"));
    EXPECT_EQ(x.sText1, "Grouped by F1");
    std::vector<int> order;
    for (int level = 1; level <= 3; ++level)
        for (int run = 1; run <= study->iNumRuns; ++run)
            if (study->GetTreatmentLevel(1, run) == level) order.push_back(run);
    for (const int i : {1, 2}) {
        const Chart& c = chart(i);
        ASSERT_EQ(c.DataPoints.size(), order.size());
        for (size_t p = 0; p < order.size(); ++p) {
            SCOPED_TRACE(p);
            const DataPoint& dp = c.DataPoints[p];
            EXPECT_EQ(dp.sId, QString::number(order[p]));
            EXPECT_EQ(dp.fX, float(p + 1));
            const bool first = p % 2 == 0;
            const int label = (p + 1) % 5 == 0 ? 1 : 0;
            EXPECT_EQ(dp.bJoined, !first);
            EXPECT_EQ(dp.idf, label + (first ? 2 : 0));
            EXPECT_EQ(dp.sId2, first ? QString::number(10 * (int(p) / 2 + 1)) : QString());
        }
    }
}

// Levels of unequal counts: each level's limits use its own count.
TEST_F(AnomTest, MainEffectLimitsUseEachLevelsOwnCount) {
    addFactor(levels(3));
    const int runLevels[] = {1, 1, 2, 3};
    for (const int l : runLevels) {
        auto t = std::make_shared<Treatment>();
        t->Centralise(1);
        t->SetLevel(1, l);
        study->Treatments.add(t);
    }
    study->iNumRuns = 4;
    study->iReps = 2;
    study->iDesFlag = DesUnstructured;
    study->SetDataArray();
    const float data[4][2] = {{10, 12}, {11, 14}, {15, 16}, {9, 12}};
    for (int run = 1; run <= 4; ++run)
        for (int k = 1; k <= 2; ++k)
            study->SetData(1, run, k, data[run - 1][k - 1]);
    const Chart& m = draw(QStringLiteral("f1"));
    EXPECT_TRUE(rec->shown.empty());
    const double rbar = (2 + 3 + 1 + 3) / 4.0;
    const Constants c = constants(3);
    // No one pair of limits fits every level: each level has its own.
    EXPECT_EQ(m.fUpperLimit, MissingValue);
    EXPECT_NEAR(m.fCentreLine, 99.0 / 8, 1e-4);
    ASSERT_EQ(m.LinePoints.size(), 12u);
    const int counts[] = {4, 2, 2};
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const double half = c.h * rbar / (c.d2 * std::sqrt(double(counts[j])));
        EXPECT_NEAR(m.LinePoints[size_t(4 * j)].fY, 99.0 / 8 + half, 1e-4);
        EXPECT_NEAR(m.LinePoints[size_t(4 * j + 2)].fY, 99.0 / 8 - half, 1e-4);
        EXPECT_NEAR(m.LinePoints[size_t(4 * j)].fX, 2 * j + 1 - 0.6f, 1e-6);
    }
}

// A value the tables do not hold: the error box of the reader, and a chart
// with its centre line and no limits that says so, never limits of width 0.
TEST_F(AnomTest, ALookUpThatFailsDrawsNoLimits) {
    addFactors({levels(2), levels(2)});
    fullFactorial(2);
    study->ANOM_fAlpha = 0.2f; // the tables hold 0.01, 0.05 and 0.10
    draw(QStringLiteral("1WX,f2"));
    ASSERT_EQ(chartPage().Charts.count(), 2);
    for (const int i : {1, 2}) {
        const Chart& c = chart(i);
        EXPECT_EQ(c.fUpperLimit, MissingValue);
        EXPECT_EQ(c.fLowerLimit, MissingValue);
        EXPECT_GT(c.fCentreLine, MissingValue);
        EXPECT_EQ(c.sText2, "No decision limits: the statistical tables give no value here");
    }
    ASSERT_FALSE(rec->shown.empty());
    EXPECT_TRUE(rec->shown.front().text.endsWith(QStringLiteral("[ReadTableD]")));
}

// One replication: points without limits; the main effect has its centre
// line only; no range chart can be drawn; an item that names no factor
// ends the call with the error box.
TEST_F(AnomTest, OneReplicationAndAnUnknownItem) {
    addFactors({levels(2), levels(2)});
    fullFactorial(1);
    draw(QStringLiteral("1WX,1WR,f1,f9,f2"));
    ASSERT_EQ(chartPage().Charts.count(), 2);
    const Chart& x = chart(1);
    EXPECT_EQ(x.DataPoints.size(), 4u);
    EXPECT_EQ(x.fCentreLine, MissingValue);
    EXPECT_EQ(x.fUpperLimit, MissingValue);
    EXPECT_TRUE(x.sText2.isEmpty());
    const Chart& m = chart(2);
    EXPECT_GT(m.fCentreLine, MissingValue);
    EXPECT_EQ(m.fUpperLimit, MissingValue);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].text, "\"f9\" is not a factor of the study [SetupANOM]");
}

} // namespace
} // namespace vx::test
