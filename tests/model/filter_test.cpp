#include "studyfixture.h"

#include "model/filter.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"

using namespace vx;
using namespace vx::test;

namespace {

// Two factors over six runs; factor 2 is at its centre in runs 5 and 6.
std::shared_ptr<Study> sixRuns(int reps) {
    return makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 0}, {2, 0}},
                     reps);
}

std::vector<int> passing(const Filter& f, int runs) {
    std::vector<int> good;
    for (int run = 1; run <= runs; ++run)
        if (f.bRunIsGood(run)) good.push_back(run);
    return good;
}

} // namespace

using FilterTest = StudyTest;

TEST_F(FilterTest, ParsesTheFactorAndTheLevel) {
    struct Case {
        const char* text;
        bool hasFactor;
        int factor, level;
    };
    for (const Case c :
         {Case{"0;0", true, 0, 0}, Case{"2;1", true, 2, 1}, Case{" 2 ; 1", true, 2, 1},
          Case{"2.5;0.5", true, 2, 0}, Case{"3.5;1.5", true, 4, 2}, Case{"3", false, 0, 3},
          Case{"", false, 0, 0}, Case{"a;b", true, 0, 0}, Case{";7", true, 0, 7},
          Case{"99999;1", true, 0, 1}}) {
        const Filter::Parsed p = Filter::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(p.hasFactor, c.hasFactor) << c.text;
        EXPECT_EQ(p.factor, c.factor) << c.text;
        EXPECT_EQ(p.level, c.level) << c.text;
    }
}

TEST_F(FilterTest, RunsThatPass) {
    const auto s = sixRuns(1);
    struct Case {
        const char* filter;
        std::vector<int> runs;
    };
    for (const Case& c : {Case{"0;0", {1, 2, 3, 4, 5, 6}}, Case{"2;1", {1, 2}}, Case{"2;2", {3, 4}},
                          Case{"2;0", {5, 6}}, Case{"1;2", {2, 4, 6}}, Case{"1;3", {}},
                          Case{"3", {1, 2, 3, 4, 5, 6}}}) {
        Filter f; // a new filter each time: "3" leaves the factor at 0
        f.InitnoRV(*s, QString::fromLatin1(c.filter), 0);
        EXPECT_EQ(passing(f, 6), c.runs) << c.filter;
    }
    // A text without ";" keeps the factor of the last set-up.
    Filter f;
    f.InitnoRV(*s, QStringLiteral("2;2"), 0);
    f.InitnoRV(*s, QStringLiteral("1"), 0);
    EXPECT_EQ(passing(f, 6), (std::vector<int>{1, 2}));

    // A run or factor the study lacks fails to the caller, unless all pass.
    f.InitnoRV(*s, QStringLiteral("1;1"), 0);
    EXPECT_THROW(f.bRunIsGood(0), VxError);
    EXPECT_THROW(f.bRunIsGood(7), VxError);
    f.InitnoRV(*s, QStringLiteral("3;1"), 0);
    EXPECT_THROW(f.bRunIsGood(1), VxError);
    f.InitnoRV(*s, QStringLiteral("0;0"), 0);
    EXPECT_TRUE(f.bRunIsGood(0));
}

TEST_F(FilterTest, CountsValuesOrRunsWithTwoValues) {
    // Factor 1 is at level 1 in runs 1, 3, 4 and 6; three replications.
    const auto s = makeStudy({"f1"}, {"v1", "v2"}, {{1}, {2}, {1}, {1}, {2}, {1}}, 3);
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 6; ++i)
            s->SetData(1, i, k, float(i + k));
    Filter f;
    f.Init(*s, QStringLiteral("1;1"), 1, 0);
    EXPECT_EQ(f.CountItems(), 12);
    s->SetData(1, 3, 2, MissingValue);
    EXPECT_EQ(f.CountItems(), 11);
    f.Init(*s, QStringLiteral("1;1"), 1, 1);
    EXPECT_EQ(f.CountItems(), 4);
    // A run left with one value no longer counts; an excluded cell counts as missing.
    s->SetFlag(1, 3, 3, DataExcluded);
    EXPECT_EQ(f.CountItems(), 3);
    // Runs of the other level do not count at all.
    s->SetData(1, 2, 1, MissingValue);
    EXPECT_EQ(f.CountItems(), 3);
    // All data, mode 0: every value of response column 1 but the three gone.
    f.Init(*s, QStringLiteral("0;0"), 1, 0);
    EXPECT_EQ(f.CountItems(), 18 - 3);
    // Response column 2 is empty; a column the study lacks counts nothing.
    f.Init(*s, QStringLiteral("0;0"), 2, 0);
    EXPECT_EQ(f.CountItems(), 0);
    f.Init(*s, QStringLiteral("0;0"), 5, 0);
    EXPECT_EQ(f.CountItems(), 0);
}

TEST_F(FilterTest, CountItemsnoRVCountsReplicationsOfPassingRuns) {
    struct Case {
        int reps, mode, count;
    };
    for (const Case c :
         {Case{2, 0, 8}, Case{2, 1, 4}, Case{1, 1, 0}, Case{1, 0, 4}, Case{3, 0, 12}}) {
        // Eight runs, half of them with factor 1 at level 2.
        const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}}, c.reps);
        Filter f;
        f.InitnoRV(*s, QStringLiteral("1;2"), c.mode);
        EXPECT_EQ(f.CountItemsnoRV(), c.count) << c.reps << " " << c.mode;
    }
    Filter unbound;
    EXPECT_EQ(unbound.CountItems(), 0);
    EXPECT_EQ(unbound.GetNextValue(), MissingValue);
    EXPECT_TRUE(unbound.bRunIsGood(3)); // factor 0 passes everything
}

TEST_F(FilterTest, GetNextValueStepsThroughThePassingRuns) {
    // Passing runs 2 and 5 of 6.
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {1}, {2}, {1}}, 1);
    Filter f;
    f.Init(*s, QStringLiteral("1;2"), 1, 0);
    EXPECT_EQ(f.GetNextValue(), 0.0f);
    EXPECT_EQ(f.GetNextValue(), 0.0f);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(f.GetNextValue(), MissingValue);
    f.ResetCount();
    EXPECT_EQ(f.GetNextValue(), 0.0f);
    // A new set-up starts again from run 1.
    f.Init(*s, QStringLiteral("0;0"), 1, 0);
    int count = 0;
    while (f.GetNextValue() != MissingValue)
        ++count;
    EXPECT_EQ(count, 6);
}
