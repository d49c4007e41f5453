#include "studyfixture.h"
#include "support/errors.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace vx;
using namespace vx::test;

namespace {

bool isPermutation(std::vector<int> order) {
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i) + 1) return false;
    return true;
}

} // namespace

using DataArrayTest = StudyTest;

TEST_F(DataArrayTest, SetDataArrayGivesEmptyCellsInStandardOrder) {
    const auto s = makeStudy({"f1"}, {"v1", "v2"}, {{1}, {2}, {1}, {2}}, 2);
    EXPECT_TRUE(s->DoesArrayExist());
    EXPECT_EQ(s->dataArray().rvCount(), 2);
    EXPECT_EQ(s->dataArray().runCount(), 4);
    EXPECT_EQ(s->dataArray().repCount(), 2);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(s->GetSeq(i, k), i);
            for (int r = 1; r <= 2; ++r) {
                EXPECT_EQ(s->GetData(r, i, k), MissingValue);
                EXPECT_EQ(s->GetFlag(r, i, k), 0);
                EXPECT_EQ(s->dataArray().cell(r, i, k).seq, i);
            }
        }
    EXPECT_TRUE(s->IsArrayEmpty());
    EXPECT_FALSE(s->IsArrayFull());

    // Filling every cell makes it full; the old contents go with a new SetDataArray.
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 4; ++i)
            for (int r = 1; r <= 2; ++r)
                s->SetData(r, i, k, float(r * 100 + i * 10 + k));
    EXPECT_TRUE(s->IsArrayFull());
    EXPECT_FALSE(s->IsArrayEmpty());
    EXPECT_EQ(s->GetData(2, 3, 1), 231.0f);
    s->SetDataArray();
    EXPECT_EQ(s->GetData(2, 3, 1), MissingValue);
}

TEST_F(DataArrayTest, StudiesWithoutAnArrayOrWithoutResponses) {
    Study never;
    EXPECT_FALSE(never.DoesArrayExist());
    EXPECT_FALSE(never.hasDataArray());
    EXPECT_EQ(vx::test::errorNumberOf([&] { never.GetData(1, 1, 1); }), ErrSubscript);
    EXPECT_EQ(vx::test::errorNumberOf([&] { never.SetData(1, 1, 1, 2.0f); }), ErrSubscript);

    const auto none = makeStudy({"f1"}, {}, {{1}, {2}}, 2);
    EXPECT_TRUE(none->hasDataArray());
    EXPECT_FALSE(none->DoesArrayExist());
    EXPECT_TRUE(none->IsArrayEmpty());
    EXPECT_TRUE(none->IsArrayFull());
}

TEST_F(DataArrayTest, AccessOutsideTheArrayFailsToTheCaller) {
    const auto s = makeStudy({"f1"}, {"v1", "v2"}, {{1}, {2}, {1}, {2}}, 2);
    struct Case {
        int r, i, k;
    };
    for (const Case c : {Case{3, 1, 1}, Case{1, 5, 1}, Case{1, 1, 3}, Case{-1, 1, 1},
                         Case{1, -1, 1}, Case{1, 1, -1}}) {
        const QString where = QStringLiteral("%1,%2,%3").arg(c.r).arg(c.i).arg(c.k);
        EXPECT_EQ(vx::test::errorNumberOf([&] { s->GetData(c.r, c.i, c.k); }), ErrSubscript) << qPrintable(where);
        EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetData(c.r, c.i, c.k, 1.0f); }), ErrSubscript)
            << qPrintable(where);
        EXPECT_EQ(vx::test::errorNumberOf([&] { s->GetFlag(c.r, c.i, c.k); }), ErrSubscript) << qPrintable(where);
        EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetFlag(c.r, c.i, c.k, 1); }), ErrSubscript)
            << qPrintable(where);
        EXPECT_EQ(vx::test::errorNumberOf([&] { s->dataArray().cell(c.r, c.i, c.k); }), ErrSubscript)
            << qPrintable(where);
    }
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->GetSeq(5, 1); }), ErrSubscript);
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetSeq(1, 3, 1); }), ErrSubscript);
    // Flags are one byte.
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetFlag(1, 1, 1, 256); }), ErrOverflow);
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetFlag(1, 1, 1, -1); }), ErrOverflow);
    EXPECT_EQ(s->GetFlag(1, 1, 1), 0);
    s->SetFlag(1, 1, 1, 255);
    EXPECT_EQ(s->GetFlag(1, 1, 1), 255);
}

TEST_F(DataArrayTest, ExcludedCellsReadAsMissingButStillHoldTheirValue) {
    addRespVar("v1", "Yield");
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 1);
    s->StudyRespVars.item(1)->iType = XformLog10;
    s->SetData(1, 2, 1, 12.5f);
    s->SetFlag(1, 2, 1, DataExcluded);
    EXPECT_EQ(s->GetData(1, 2, 1), MissingValue);
    EXPECT_EQ(s->GetDataXformed(1, 2, 1), MissingValue);
    EXPECT_EQ(s->dataArray().cell(1, 2, 1).value, 12.5f);
    EXPECT_FALSE(s->IsArrayEmpty()); // the stored value counts
    s->ConfigureRV(QStringLiteral("v1"));
    EXPECT_EQ(s->GetDataRV(2, 1), MissingValue);
    // SetData touches neither flags nor seq.
    s->SetData(1, 2, 1, 3.0f);
    EXPECT_EQ(s->GetFlag(1, 2, 1), DataExcluded);
    EXPECT_EQ(s->GetSeq(2, 1), 2);
}

TEST_F(DataArrayTest, SetDataClearsButNeverSetsDataFull) {
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 1);
    struct Case {
        bool before;
        float value;
        bool after;
    };
    for (const Case c : {Case{true, MissingValue, false}, Case{true, 3.5f, true},
                         Case{false, 3.5f, false}, Case{false, MissingValue, false}}) {
        s->bDataFull = c.before;
        s->SetData(1, 1, 1, c.value);
        EXPECT_EQ(s->bDataFull, c.after) << c.before << " " << c.value;
    }
}

TEST_F(DataArrayTest, SetDataArrayPreserveKeepsTheRemainingReplications) {
    const auto s = makeStudy({"f1"}, {"v1", "v2"}, {{1}, {2}, {1}}, 2);
    s->SetSeq(1, 2, 3);
    s->SetSeq(3, 2, 1);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 3; ++i) {
            s->SetData(1, i, k, float(10 * i + k));
            s->SetFlag(2, i, k, DataExtrapolated);
        }
    s->iReps = 3;
    s->SetDataArrayPreserve();
    EXPECT_EQ(s->dataArray().repCount(), 3);
    for (int k = 1; k <= 2; ++k)
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(s->GetData(1, i, k), float(10 * i + k));
            EXPECT_EQ(s->GetFlag(2, i, k), DataExtrapolated);
        }
    EXPECT_EQ(runOrder(*s, 2), (std::vector<int>{3, 2, 1}));
    // New replications start as zeros for the caller to fill.
    const DataCell& fresh = s->dataArray().cell(1, 2, 3);
    EXPECT_EQ(fresh.value, 0.0f);
    EXPECT_EQ(fresh.flags, 0);
    EXPECT_EQ(fresh.seq, 0);

    s->iReps = 1;
    s->SetDataArrayPreserve();
    EXPECT_EQ(s->dataArray().repCount(), 1);
    EXPECT_EQ(s->GetData(1, 3, 1), 31.0f);

    // Only the number of replications may change.
    s->iNumRuns = 4;
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->SetDataArrayPreserve(); }), ErrSubscript);
}

TEST_F(DataArrayTest, ResponseColumnsAndTheirNames) {
    addRespVar("v1", "Yield");
    addRespVar("v2", "Strength", "Str");
    addRespVar("v3", "Cost");
    const auto s = makeStudy({"f1"}, {"v1", "v2", "v3"}, {{1}, {2}}, 1);
    EXPECT_EQ(s->CountRVs(), 3);
    s->StudyRespVars.item(2)->iType = XformLog10;
    EXPECT_EQ(s->CountRVs(), 4);

    struct Case {
        const char* key;
        const char* name;
        const char* name2;
    };
    for (const Case c : {Case{"v1", "Yield", "Yield"}, Case{"v1*", "Yield*", "Yield*"},
                         Case{"v2", "Strength", "Str"}, Case{"v2*", "Strength*", "Str*"}}) {
        s->ConfigureRV(QString::fromLatin1(c.key));
        EXPECT_EQ(s->GetRVname(), QString::fromLatin1(c.name)) << c.key;
        EXPECT_EQ(s->GetRVname2(), QString::fromLatin1(c.name2)) << c.key;
    }

    // The raw column gives the value, the transformed one its transform.
    s->SetData(2, 1, 1, 100.0f);
    s->ConfigureRV(QStringLiteral("v2"));
    EXPECT_EQ(s->GetDataRV(1, 1), 100.0f);
    s->ConfigureRV(QStringLiteral("v2*"));
    EXPECT_FLOAT_EQ(s->GetDataRV(1, 1), 2.0f);

    // A response variable the study does not record has no column.
    addRespVar("v4", "Other");
    s->ConfigureRV(QStringLiteral("v4"));
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->GetDataRV(1, 1); }), ErrSubscript);

    EXPECT_EQ(s->GetRVnum(QStringLiteral("v2")), 2);
    EXPECT_EQ(s->GetRVnum(QStringLiteral("v2*")), 2);
    EXPECT_EQ(s->GetRVnum(QStringLiteral("v4")), -1);
    EXPECT_EQ(s->GetRVnum(QStringLiteral("V2")), -1); // case counts
    EXPECT_EQ(s->GetFactorNum(QStringLiteral("f1")), 1);
    EXPECT_EQ(s->GetFactorNum(QStringLiteral("f9")), 2);
}

TEST_F(DataArrayTest, Transforms) {
    // Reference values: log10 5 = 0.698970004336 and log10 1000 = 3 from
    // common-logarithm tables; Box-Cox (t^l - 1)/l worked by hand.
    struct Case {
        int type;
        float c, lambda, in, out;
    };
    const Case cases[] = {
        {XformLog10, 0.0f, 0.0f, 100.0f, 2.0f},
        {XformLog10, 0.0f, 0.0f, 0.0f, MissingValue},
        {XformLog10, 0.0f, 0.0f, -3.0f, MissingValue},
        {XformLog10, 10.0f, 0.0f, -5.0f, 0.698970004336f},
        {XformLog10, 10.0f, 0.0f, MissingValue, MissingValue},
        {XformBoxCox, 0.0f, 0.5f, 4.0f, 2.0f},    // (2 - 1)/0.5
        {XformBoxCox, 0.0f, 0.0f, 1000.0f, 3.0f}, // lambda 0: base-10 logarithm
        {XformBoxCox, 0.0f, 0.5f, 0.0f, MissingValue},
        {XformBoxCox, 2.0f, -1.0f, 2.0f, 0.75f}, // (1/4 - 1)/-1
        {XformBoxCox, 1.0f, 2.0f, 2.0f, 4.0f},   // (9 - 1)/2
        {XformBoxCox, 0.0f, 0.5f, MissingValue, MissingValue},
        // y + a and its logarithm in double: log10(1 + 4.9e-6) = 2.128038e-6
        // and log10(1 + 6.1e-6) = 2.649188e-6 (ln(1 + x) = x - x^2/2 + ...
        // over ln 10), log10(1.5e-5) = -4.823909 (common-logarithm tables);
        // not the figures of the single 1.0000049 (2.1226e-6).
        {XformLog10, 1.0f, 0.0f, 4.9e-6f, 2.128038e-6f},
        {XformLog10, 1.0f, 0.0f, 6.1e-6f, 2.649188e-6f},
        {XformBoxCox, 1e-5f, 0.0f, 5e-6f, -4.823909f},
        {XformBoxCox, 1.0f, 1.0f, 4.9e-6f, 4.9e-6f}, // (1 + y - 1)/1
        {XformNone, 5.0f, 2.0f, 7.5f, 7.5f},
        {3, 5.0f, 2.0f, 7.5f, 7.5f}, // unknown kinds change nothing
    };
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}}, 1);
    StudyRespVar& srv = *s->StudyRespVars.item(1);
    for (const Case& c : cases) {
        srv.iType = static_cast<int16_t>(c.type);
        srv.fParam1 = c.c;
        srv.fParam2 = c.lambda;
        float v = c.in;
        s->TransformByRV(v, 1);
        if (c.out == MissingValue)
            EXPECT_EQ(v, MissingValue) << c.type << " " << c.in;
        else
            EXPECT_FLOAT_EQ(v, c.out) << c.type << " " << c.in;
        // Through the array as well.
        s->SetData(1, 1, 1, c.in);
        EXPECT_EQ(s->GetDataXformed(1, 1, 1), v);
    }
    float v = 1.0f;
    EXPECT_EQ(vx::test::errorNumberOf([&] { s->TransformByRV(v, 2); }), ErrSubscript);
}

TEST_F(DataArrayTest, RandomiseShufflesEachReplicationForwardOnce) {
    // Five runs: four draws per replication, each order a permutation.
    const auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}, {1}}, 3);
    RandomGen seeded(2024);
    ScriptedRandom counting;
    s->Randomise(counting);
    EXPECT_EQ(counting.drawn, 12);
    s->Randomise(seeded);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(isPermutation(runOrder(*s, k)));

    // The partner of position i is Int((n - i + 1) u + 1) + i - 1; worked by
    // hand for four runs: u = 0.5 swaps 1-3, 2-3, 3-4; u near 1 always picks
    // the last position; u = 0 picks i itself.
    struct Case {
        double u;
        std::vector<int> order;
    };
    for (const Case& c :
         {Case{0.5, {3, 1, 4, 2}}, Case{0.999, {4, 1, 2, 3}}, Case{0.0, {1, 2, 3, 4}}}) {
        const auto four = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}}, 1);
        ScriptedRandom scripted({c.u, c.u, c.u});
        four->Randomise(scripted);
        EXPECT_EQ(runOrder(*four, 1), c.order) << c.u;
    }

    // One run draws nothing.
    const auto one = makeStudy({"f1"}, {"v1"}, {{1}}, 2);
    ScriptedRandom none;
    one->Randomise(none);
    EXPECT_EQ(none.drawn, 0);
    EXPECT_EQ(one->GetSeq(1, 2), 1);

    s->UnRandomise();
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(runOrder(*s, k), (std::vector<int>{1, 2, 3, 4, 5}));
    // Neither changes the recorded mode.
    s->iSequence = SequenceByRun;
    s->Randomise(seeded);
    EXPECT_EQ(s->iSequence, SequenceByRun);
}

TEST_F(DataArrayTest, RandomOrdersAreReproducibleAndUnbiased) {
    const auto a = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}}, 4);
    const auto b = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}}, 4);
    RandomGen ga(77), gb(77);
    a->Randomise(ga);
    b->Randomise(gb);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(runOrder(*a, k), runOrder(*b, k));
    // Each replication draws its own order.
    EXPECT_NE(runOrder(*a, 1), runOrder(*a, 2));

    // Every order of three runs is equally likely: 6000 shuffles put each of
    // the six orders near 1000 (a binomial standard deviation of about 29).
    const auto three = makeStudy({"f1"}, {"v1"}, {{1}, {2}, {1}}, 1);
    RandomGen g(1);
    std::map<std::vector<int>, int> seen;
    for (int n = 0; n < 6000; ++n) {
        three->Randomise(g);
        ++seen[runOrder(*three, 1)];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 880);
        EXPECT_LT(count, 1120);
    }

    // The program's generator is used when none is passed.
    a->Randomise();
    EXPECT_TRUE(isPermutation(runOrder(*a, 1)));
}

TEST_F(DataArrayTest, UniformNumbersStayBelowOne) {
    RandomGen g(3);
    double lo = 1.0, hi = 0.0, sum = 0.0;
    for (int n = 0; n < 100000; ++n) {
        const double u = g.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sum += u;
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
    EXPECT_NEAR(sum / 100000, 0.5, 0.005); // the mean of U(0,1), sd 0.0009 here
}

TEST_F(DataArrayTest, CountsAndNotes) {
    addFactor("f1", "Temp", {"10", "20"});
    addFactor("f2", "Catalyst", {"A", "B"}, {}, FactorNonNumeric);
    addFactor("f3", "Mixer", {"X", "Y"}, {}, FactorNonNumeric | FactorNoise);
    const auto s = makeStudy({"f1", "f2", "f3"}, {"v1"}, {}, 1);
    EXPECT_EQ(s->CountDiscrete(), 2);

    for (float v : {NoFactorValue, 1.5f, FreeFactorValue, NoFactorValue}) {
        auto t = std::make_shared<Rterm>();
        t->fValue = v;
        s->REGRESS_Rterms.add(t);
    }
    EXPECT_EQ(s->CountREFactors(), 2);

    s->AddNote(3, 2, QStringLiteral("spilled"));
    s->AddNote(1, 1, QStringLiteral("late"));
    ASSERT_EQ(s->Notes.count(), 2);
    EXPECT_EQ(s->Notes.item(1)->iRun, 3);
    EXPECT_EQ(s->Notes.item(1)->iRep, 2);
    EXPECT_EQ(s->Notes.item(1)->sText, u"spilled");
    s->ZapNotes();
    EXPECT_TRUE(s->Notes.isEmpty());
}
