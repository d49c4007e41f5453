// Descriptive statistics of a study's data.
//
// Reference values: exact rational arithmetic (Python's fractions module) on
// the decimal values as typed for run results and the grand average, and on
// the exact single-precision values for the standard deviation of the
// individual observations, then rounded once to single precision.

#include "model/studyfixture.h"

#include "frame/appstate.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <cmath>
#include <functional>

using namespace vx;
using namespace vx::test;

namespace {

int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VxError& e) {
        return e.number();
    }
    return 0;
}

constexpr float M = MissingValue;

// Fills response variable r of the study: values[run - 1][rep - 1].
void fill(Study& s, int r, const std::vector<std::vector<float>>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        for (std::size_t k = 0; k < values[i].size(); ++k)
            s.SetData(r, int(i) + 1, int(k) + 1, values[i][k]);
}

class DescStatsTest : public StudyTest {
protected:
    void SetUp() override {
        StudyTest::SetUp();
        addFactor("f1", "Temp", {"1", "2", "3", "4"});
        addRespVar("v1", "Yield");
        addRespVar("v2", "Weight");
        addRespVar("v3", "Colour");
        study = makeStudy({"f1"}, {"v1", "v2", "v3"}, {{1}, {2}, {3}, {4}}, 3);
        // v1: a missing cell in run 2, one observation in run 3, an empty run 4.
        fill(*study, 1, {{12.5f, 13.1f, 11.9f}, {14.2f, M, 15.0f}, {9.7f, M, M}, {M, M, M}});
        // v2: a large mean with a small spread.
        fill(*study, 2,
             {{10000.01f, 10000.02f, 10000.03f},
              {10000.05f, 10000.04f, 10000.06f},
              {10000.02f, 10000.02f, 10000.02f},
              {10000.00f, 10000.01f, 10000.03f}});
        // v3: nothing measured.
    }
    std::shared_ptr<Study> study;
};

} // namespace

TEST_F(DescStatsTest, RunResultsOfTheFixture) {
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_EQ(st.runCount(), 4);

    struct Row {
        int run, rv, good;
        float avg, rng, sig;
    };
    const Row rows[] = {
        {1, 1, 3, 12.5f, 1.2f, 0.6f},
        {2, 1, 2, 14.6f, 0.8f, 0.565685424949238f},
        {3, 1, 1, 9.7f, M, M},
        {4, 1, 0, M, M, M},
        {1, 2, 3, 10000.02f, 0.02f, 0.01f},
        {2, 2, 3, 10000.05f, 0.02f, 0.01f},
        {3, 2, 3, 10000.02f, 0.0f, 0.0f},
        {4, 2, 3, 10000.013333333334f, 0.03f, 0.015275252316519466f},
        {1, 3, 0, M, M, M},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "run " << r.run << " rv " << r.rv);
        EXPECT_EQ(st.ObsGoodPerRun(r.run, r.rv), r.good);
        EXPECT_FLOAT_EQ(st.SampAvg(r.run, r.rv), r.avg);
        EXPECT_FLOAT_EQ(st.SampRng(r.run, r.rv), r.rng);
        EXPECT_FLOAT_EQ(st.SampSig(r.run, r.rv), r.sig);
    }
}

TEST_F(DescStatsTest, ResponseResultsAndFlags) {
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));

    // v1: 6 good observations in 3 runs; a missing cell and unequal counts.
    EXPECT_EQ(st.flag(1), 0);
    EXPECT_EQ(st.GoodObs(1), 6);
    EXPECT_EQ(st.GoodSamps(1), 3);
    EXPECT_FLOAT_EQ(st.AvgAvg(1), 12.733333333333333f);
    // The means of the two ranges (1.2, 0.8) and deviations (0.6,
    // 0.5657) there are: the run with one observation has neither, and
    // takes no part in their divisor.
    EXPECT_DOUBLE_EQ(st.RngAvg(1), (1.2 + 0.8) / 2);
    EXPECT_DOUBLE_EQ(st.SigAvg(1), (0.6 + 0.565685424949238) / 2);
    EXPECT_FLOAT_EQ(st.SigInd(1), 1.8640458602994145f);
    EXPECT_FLOAT_EQ(st.MaxAvg(1), 14.6f);
    EXPECT_FLOAT_EQ(st.MinAvg(1), 9.7f);
    EXPECT_FLOAT_EQ(st.MaxRng(1), 1.2f);
    EXPECT_EQ(st.ObsMin(1), 10.0f); // 9.7
    EXPECT_EQ(st.ObsMax(1), 15.0f);

    // v2: complete and balanced; the spread survives the large mean.
    EXPECT_EQ(st.flag(2), StatsComplete | StatsBalanced);
    EXPECT_FLOAT_EQ(st.AvgAvg(2), 10000.025833333333f);
    EXPECT_FLOAT_EQ(st.RngAvg(2), 0.0175f);
    EXPECT_FLOAT_EQ(st.SigAvg(2), 0.008818813079129868f);
    EXPECT_FLOAT_EQ(st.SigInd(2), 0.017310366983345562f);

    // v3: nothing at all.
    EXPECT_EQ(st.flag(3), StatsNoData | StatsBalanced);
    EXPECT_EQ(st.GoodObs(3), 0);
    EXPECT_EQ(st.GoodSamps(3), 0);
    EXPECT_EQ(st.AvgAvg(3), 0.0f);
    EXPECT_EQ(st.RngAvg(3), 0.0f);
    EXPECT_EQ(st.SigInd(3), 0.0f);
    EXPECT_EQ(st.MaxAvg(3), -1e9f);
    EXPECT_EQ(st.MinAvg(3), 1e9f);
    EXPECT_EQ(st.MaxRng(3), -1e9f);
    EXPECT_EQ(st.ObsMin(3), 1e9f);
    EXPECT_EQ(st.ObsMax(3), -1e9f);
}

TEST_F(DescStatsTest, BalanceIgnoresRunsWithoutObservations) {
    struct Case {
        std::vector<std::vector<float>> values;
        int flag;
    };
    const Case cases[] = {
        {{{1, 2, 3}, {M, M, M}, {4, 5, 6}, {7, 8, 9}}, StatsBalanced},
        {{{M, M, M}, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, StatsBalanced},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {M, M, M}}, StatsBalanced},
        {{{1, 2, 3}, {4, M, 6}, {7, 8, 9}, {1, 2, 3}}, 0},
        {{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, StatsComplete | StatsBalanced},
    };
    for (const Case& c : cases) {
        fill(*study, 1, c.values);
        Statistics st;
        ASSERT_TRUE(st.Compute(*study));
        EXPECT_EQ(st.flag(1), c.flag);
    }
    // Equal values within every run: no range, no spread.
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_EQ(st.SampRng(2, 1), 0.0f);
    EXPECT_EQ(st.SampSig(2, 1), 0.0f);
}

TEST_F(DescStatsTest, DecimalValuesAndRoundedExtremes) {
    fill(*study, 1, {{0.1f, 0.2f, 0.3f}, {2.5f, 3.5f, M}, {40000.4f, -70000.5f, M}, {M, M, M}});
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));
    // (0.1 + 0.2 + 0.3) / 3 of the decimals typed, not of their singles.
    EXPECT_DOUBLE_EQ(st.SampAvg(1, 1), 0.2);
    EXPECT_EQ(Statistics::decimalDouble(0.1f), 0.1);
    // Singles near 5,000,000 come in steps of 0.5, and keep them: seven
    // figures would read 5000001.5 as 5000002.
    EXPECT_EQ(Statistics::decimalDouble(5000001.5f), 5000001.5);
    // A whole single beyond 2^24 reads as its fewest figures, as the grid
    // shows it: -35987928f is what -3.598793E+07 types, and the mean of
    // -18463684, -26230792, -30007596 and -35987930 is -27672500.5
    // (Python's decimal: (sum of the four) / 4), five figures "-2.7673E+07"
    // (half away from zero, and no tie: -2.76725005E+07). Read as
    // -35987928 the mean fell on -27672500 and showed "-2.7672E+07".
    EXPECT_EQ(Statistics::decimalDouble(-35987928.0f), -35987930.0);
    EXPECT_EQ(Statistics::decimalDouble(16777218.0f), 16777218.0);
    fill(*study, 1, {{-18463684.0f, -26230792.0f, -30007596.0f}, {-35987928.0f, M, M}, {M, M, M}, {M, M, M}});
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_EQ(st.AvgAvg(1), -27672500.5);
    EXPECT_EQ(FormatSFnStored(5, st.AvgAvg(1)), QStringLiteral("-2.7673E+07"));
    fill(*study, 1, {{5000001.5f, 5000003.5f, 5000000.0f}, {M, M, M}, {M, M, M}, {M, M, M}});
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_DOUBLE_EQ(st.SampAvg(1, 1), 15000005.0 / 3);
    EXPECT_EQ(st.SampRng(1, 1), 3.5);
    // Deviations -1/6, 11/6 and -5/3 from the mean.
    EXPECT_NEAR(st.SampSig(1, 1), std::sqrt((1.0 + 121.0 + 100.0) / 36 / 2), 1e-9);
    fill(*study, 1, {{0.1f, 0.2f, 0.3f}, {2.5f, 3.5f, M}, {40000.4f, -70000.5f, M}, {M, M, M}});
    ASSERT_TRUE(st.Compute(*study));
    // Extremes beyond the 16-bit range keep their size; halves go to even.
    EXPECT_EQ(st.ObsMin(1), -70000.0f);
    EXPECT_EQ(st.ObsMax(1), 40000.0f);
    fill(*study, 1, {{2.5f, 3.5f, M}, {M, M, M}, {M, M, M}, {M, M, M}});
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_EQ(st.ObsMin(1), 2.0f);
    EXPECT_EQ(st.ObsMax(1), 4.0f);
}

TEST_F(DescStatsTest, ExcludedCellsCountAsMissing) {
    study->SetFlag(1, 1, 2, DataExcluded);
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));
    EXPECT_EQ(st.ObsGoodPerRun(1, 1), 2);
    EXPECT_FLOAT_EQ(st.SampAvg(1, 1), 12.2f); // (12.5 + 11.9) / 2
}

TEST_F(DescStatsTest, StudyWithoutRunsOrArray) {
    auto empty = makeStudy({"f1"}, {"v1", "v2"}, {}, 2);
    Statistics st;
    ASSERT_TRUE(st.Compute(*empty));
    EXPECT_EQ(st.flag(1), 7);
    EXPECT_EQ(st.flag(2), 7);
    EXPECT_EQ(st.GoodObs(2), 0);
    EXPECT_EQ(errorOf([&] { st.SampAvg(1, 1); }), ErrSubscript);

    Study never;
    EXPECT_FALSE(st.Compute(never));
}

TEST_F(DescStatsTest, ComputeRVReadsTheConfiguredColumn) {
    study->StudyRespVars.item(1)->iType = XformLog10;
    Statistics st;
    ASSERT_TRUE(st.Compute(*study));
    const double sigInd = st.SigInd(2);

    study->ConfigureRV("v1*");
    ASSERT_TRUE(st.ComputeRV(*study));
    // Mean of log10(14.2) and log10(15.0), from the C library's log10.
    const double expected = (std::log10(double(14.2f)) + std::log10(double(15.0f))) / 2;
    EXPECT_NEAR(st.SampAvgRV(2), expected, 1e-6);
    EXPECT_EQ(st.ObsGoodPerRunRV(3), 1);
    EXPECT_EQ(st.GoodSampsRV(), 3);
    // Only one response variable now; SigInd still holds Compute's results.
    EXPECT_EQ(errorOf([&] { st.flag(2); }), ErrSubscript);
    EXPECT_EQ(st.SigInd(2), sigInd);

    st.Clear();
    EXPECT_EQ(errorOf([&] { st.FlagRV(); }), ErrSubscript);
    EXPECT_EQ(errorOf([&] { st.SigInd(1); }), ErrSubscript);
}

TEST_F(DescStatsTest, TheSharedObjectLivesInTheApplicationState) {
    Statistics& a = app().TheStats();
    ASSERT_TRUE(a.Compute(*study));
    EXPECT_EQ(&app().TheStats(), &a);
    EXPECT_EQ(app().TheStats().GoodObs(2), 12);
}
