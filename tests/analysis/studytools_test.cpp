// The study tools without windows: centre-point statistics once axial runs
// are added, the non-linearity test, the run-order editing, centre and axial
// points with the design's name, the Study menu's states, the parameters of
// a transformation, the rank order of runs and the run check.

#include "analysis/rankorder.h"
#include "analysis/runcheck.h"
#include "analysis/xformsetup.h"
#include "anovafixture.h"
#include "designs/designpoints.h"
#include "designs/seqeditor.h"
#include "platform/paths.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "stats/cstat.h"
#include "stats/statistics.h"
#include "analysis/nonlintest.h"
#include "support/factorystudy.h"
#include "support/userlocale.h"

#include <algorithm>
#include <cmath>

namespace vx::test {
namespace {

// A 2^2 design with two replications and three centre points; the base runs
// and the centre runs get fixed values (in run order), the axial runs, once
// added, values far from both groups.
//   base:   10 12 | 14 13 | 9 11 | 15 16
//   centre: 11 12 | 11.5 11 | 10.5 11
//   axial:  30 31 | 29 28 | 27 33 | 35 26
class StudyToolsTest : public AnalysisTest {
protected:
    // The program folder is set through a free function and so outlasts the fixture object; it is
    // set after the base class is up, and TearDown puts it back before the base class goes down,
    // so that the next test doesn't inherit it.
    void SetUp() override {
        AnalysisTest::SetUp();
        paths::setProgramFolder(builtFolder());
    }
    void TearDown() override {
        paths::setProgramFolder(QString());
        AnalysisTest::TearDown();
    }

    // Gives four base runs per replication. The two-level flag is OR-ed in after the factorial is
    // built, so the flags already there stay; without it the Study menu state offers neither
    // centre nor axial points.
    void twoByTwo(int reps) {
        addFactors({levels(2), levels(2)});
        fullFactorial(reps);
        study->iDesFlag |= DesTwoLevel;
    }

    // The centre runs are appended behind the four base runs, so the seven rows of values match
    // runs 1 to 4 (base) and 5 to 7 (centre). Response, run and replication all count from 1.
    void curvatureStudy() {
        twoByTwo(2);
        AddCentrePointsToDesign(*study, 3);
        const float values[][2] = {{10, 12}, {14, 13}, {9, 11}, {15, 16},
                                   {11, 12}, {11.5f, 11}, {10.5f, 11}};
        for (int run = 1; run <= 7; ++run)
            for (int rep = 1; rep <= 2; ++rep)
                study->SetData(1, run, rep, values[run - 1][rep - 1]);
    }

    // Call this after curvatureStudy: two factors give four axial runs, and their values are
    // written to the fixed run numbers 8 to 11, which are right only when four base and three
    // centre runs come before them.
    void addAxial() {
        AddAxialPointsToDesign(*study, 1.414f);
        const float values[][2] = {{30, 31}, {29, 28}, {27, 33}, {35, 26}};
        for (int i = 0; i < 4; ++i)
            for (int rep = 1; rep <= 2; ++rep)
                study->SetData(1, 8 + i, rep, values[i][rep - 1]);
    }

    // The statistics are computed afresh on each call because the data may have changed since the
    // last one, as when axial runs are added. A failure is recorded by EXPECT, since ASSERT can't
    // be used in a function that returns a value.
    Cstat cstat() {
        stats.Compute(*study);
        Cstat cs;
        EXPECT_TRUE(cs.Compute(*study, 1, stats)) << cs.sErrMsg.toStdString();
        return cs;
    }
};

// ---------------------------------------------------------------- Cstat

TEST_F(StudyToolsTest, AxialRunsBelongToNeitherGroup) {
    curvatureStudy();
    // The second pass adds the axial runs to the same study and expects the very same figures. The
    // axial values lie between 26 and 35, so a single one counted in either group would move its
    // mean visibly away from 12.5 or 11.17.
    for (bool axial : {false, true}) {
        if (axial) addAxial();
        SCOPED_TRACE(axial ? "with axial points" : "centre points only");
        const Cstat cs = cstat();
        // By hand from the values above.
        EXPECT_EQ(cs.fFnum, 8);
        EXPECT_EQ(cs.fFruns, 4);
        // The eight base values sum to 100, so the mean is 100 / 8. The variance below it is the
        // average of the variances within each run: run 1 with 10 and 12 gives 2, run 2 with 14
        // and 13 gives 0.5.
        EXPECT_FLOAT_EQ(cs.fFmean, 12.5f);
        EXPECT_FLOAT_EQ(cs.fFvar, 1.25f); // (2 + 0.5 + 2 + 0.5) / 4
        EXPECT_EQ(cs.fCnum, 6);
        EXPECT_FLOAT_EQ(cs.fCmean, 67.0f / 6);
        // The centre observations are taken as one sample about their common mean, not run by run:
        // the squared deviations of all six sum to 1.33333, divided by 5.
        EXPECT_NEAR(cs.fCvar, 0.266667f, 1e-5);
    }
}

// ---------------------------------------------------------------- non-linearity

TEST_F(StudyToolsTest, NonLinearityAtThreeConfidences) {
    curvatureStudy();
    // The axial runs are present here too, so the reference figures also show that they don't
    // enter the test.
    addAxial();
    // Reference: scipy 1.10, t.ppf(1 - (1 - c/100)/2, 9) with
    //   sp = sqrt((1.25 * 4 + 0.266667 * 5) / 9), sigma = sp * sqrt(1/8 + 1/6)
    // sigma = 0.4530418, E = 12.5 - 11.1666667 = 1.3333333.
    const struct {
        float conf;
        double limit;
        bool significant;
    } cases[] = {{90, 0.8304769, true}, {95, 1.0248519, true}, {99, 1.4723115, false}};
    const Cstat cs = cstat();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.conf);
        QString error;
        const auto r = NonLinTest(cs, study->iReps, c.conf, &error);
        ASSERT_TRUE(r) << error.toStdString();
        EXPECT_NEAR(r->fBaseAvg, 12.5, 1e-5);
        EXPECT_NEAR(r->fCentreAvg, 11.1666667, 1e-5);
        EXPECT_NEAR(r->fE, 1.3333333, 1e-5);
        EXPECT_NEAR(r->fSigma, 0.4530418, 1e-5);
        // Each of the four base runs adds 2 - 1 degrees of freedom and the six centre observations
        // add 5, hence 9.
        EXPECT_EQ(r->nu, 9);
        // The limit is t times sigma. The effect 1.3333 exceeds it at 90 and 95 percent (0.8305
        // and 1.0249) but not at 99 percent (1.4723), so the cases cover both outcomes.
        EXPECT_NEAR(r->fL, c.limit, 2e-4); // the table's t has four decimals
        EXPECT_EQ(r->bSignificant, c.significant);
    }
}

// With one observation per base run there is no variance within runs, so the base group brings no
// degrees of freedom and the estimate rests on the two centre observations, 11 and 12, whose
// variance is 0.5.
TEST_F(StudyToolsTest, WithoutReplicationsOnlyTheCentreVarianceIsPooled) {
    twoByTwo(1);
    AddCentrePointsToDesign(*study, 2);
    const float values[] = {10, 14, 9, 15, 11, 12};
    for (int run = 1; run <= 6; ++run)
        study->SetData(1, run, 1, values[run - 1]);
    QString error;
    const auto r = NonLinTest(cstat(), 1, 95, &error);
    ASSERT_TRUE(r) << error.toStdString();
    // Two centre observations, one replication: nu = 1. Reference: scipy
    // t.ppf(0.975, 1) = 12.7062047; sigma = sqrt(0.5) * sqrt(1/4 + 1/2).
    EXPECT_EQ(r->nu, 1);
    EXPECT_NEAR(r->fSigma, 0.6123724, 1e-5);
    EXPECT_NEAR(r->fL, 7.7809295, 2e-3);
    // The base mean is 48 / 4 = 12 and the centre mean 23 / 2 = 11.5. With one degree of freedom
    // the limit of about 7.78 is far above this effect.
    EXPECT_FLOAT_EQ(r->fE, 0.5f);
    EXPECT_FALSE(r->bSignificant);
}

TEST_F(StudyToolsTest, AnEffectEqualToTheLimitIsNotSignificant) {
    Cstat cs;
    cs.fFnum = 8;
    cs.fFruns = 4;
    cs.fFvar = 1.25f;
    cs.fCnum = 6;
    cs.fCvar = 0.5f;
    QString error;
    // The limit depends on the counts, the variances and the confidence, not on the means. It can
    // therefore be read from a first call and then fed back as the base mean to place the effect
    // right on the boundary.
    const auto probe = NonLinTest(cs, 2, 95, &error);
    ASSERT_TRUE(probe);
    cs.fFmean = probe->fL; // E = L exactly
    EXPECT_FALSE(NonLinTest(cs, 2, 95, &error)->bSignificant);
    // The next float above the limit is the smallest excess that can be represented, so this pins
    // the comparison as strictly greater.
    cs.fFmean = std::nextafter(probe->fL, 10.0f);
    EXPECT_TRUE(NonLinTest(cs, 2, 95, &error)->bSignificant);
    // A single centre observation has no variance to pool, so the test returns no result and sets
    // the error text instead.
    cs.fCnum = 1;
    EXPECT_FALSE(NonLinTest(cs, 2, 95, &error));
    EXPECT_EQ(error, GetText(QStringLiteral("NLNerr1")));
}

// ---------------------------------------------------------------- run order

TEST_F(StudyToolsTest, RenumberingByClicks) {
    twoByTwo(3);
    // Randomise fills all three sequences first, so the checks after startRenumbering show that it
    // clears an order that was there; position 0 means not yet placed.
    study->Randomise();
    SeqEditor ed(*study);
    ed.startRenumbering();
    EXPECT_FALSE(ed.allRunsSequenced());
    for (int run = 1; run <= 4; ++run)
        EXPECT_EQ(ed.positionOf(run), 0);
    EXPECT_FALSE(ed.numberRun(0)); // the heading row
    for (int run : {3, 1}) {
        EXPECT_TRUE(ed.numberRun(run));
        EXPECT_FALSE(ed.shownRepDone());
    }
    // A refused click uses up no position: run 4, clicked next, still takes position 3.
    EXPECT_FALSE(ed.numberRun(3)); // has its place already
    EXPECT_TRUE(ed.numberRun(4));
    EXPECT_TRUE(ed.numberRun(2));
    EXPECT_TRUE(ed.shownRepDone());
    // The two arrays are inverses of each other. GetSeq gives the run at a position, positionOf
    // gives the position of a run: run 3 was clicked first, so seq starts with 3 and the third
    // entry of column0 is 1.
    const int seq[] = {3, 1, 4, 2}, column0[] = {2, 4, 1, 3};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(study->GetSeq(k, 1), seq[k - 1]);
        EXPECT_EQ(ed.positionOf(k), column0[k - 1]);
    }
    EXPECT_FALSE(ed.allRunsSequenced()); // replications 2 and 3 are empty
    ed.showRep(2);
    EXPECT_EQ(ed.nextSeq(), 1); // numbering goes on at position 1
    // Replication 1 is shown again before propagate because it is the one that has been filled;
    // its order is then expected in replications 2 and 3.
    ed.showRep(1);
    ed.propagate();
    EXPECT_TRUE(ed.allRunsSequenced());
    for (int rep = 2; rep <= 3; ++rep)
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(study->GetSeq(k, rep), seq[k - 1]);
}

TEST_F(StudyToolsTest, ScrollerWrapsAndScrambleEndsRenumbering) {
    twoByTwo(3);
    study->Randomise();
    SeqEditor ed(*study);
    // Stepping below the first replication lands on the last, and stepping past the last lands on
    // the first.
    ed.showRep(0);
    EXPECT_EQ(ed.curRep(), 3);
    ed.showRep(4);
    EXPECT_EQ(ed.curRep(), 1);
    ed.startRenumbering();
    // One run is placed and three are left open, so scramble has to end a renumbering that is half
    // done and still leave all replications complete.
    ed.numberRun(2);
    ed.scramble();
    EXPECT_FALSE(ed.renumbering());
    EXPECT_TRUE(ed.shownRepDone());
    EXPECT_TRUE(ed.allRunsSequenced());
    for (int rep = 1; rep <= 3; ++rep) {
        std::vector<int> order;
        for (int k = 1; k <= 4; ++k)
            order.push_back(study->GetSeq(k, rep));
        // The order is random, so the test can't name it. Sorting it and comparing with 1 to 4
        // proves that each run occurs exactly once in the replication.
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    }
}

// ---------------------------------------------------------------- points

TEST_F(StudyToolsTest, CentrePointCounts) {
    const struct {
        const char* text;
        int count; // 0: refused
    } cases[] = {{"0", 0},  {"11", 0},   {"", 0},     {"abc", 0},     {"1", 1},
                 {"10", 10}, {"2.5", 2}, {"3.5", 4},  {"10.4", 10},   {"7 points", 7},
                 {"  5", 5}, {"-3", 0},  {"99999999", 0}, {"10.5", 10}, {"0.5", 0}};
    // The number at the start of the text counts and what follows it is ignored. It is rounded
    // before the range 1 to 10 is checked, with halves going to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4, 10.5 gives 10 and is accepted, 0.5 gives 0 and is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto n = CentrePointCount(QString::fromLatin1(c.text));
        EXPECT_EQ(n.value_or(0), c.count);
    }
}

TEST_F(StudyToolsTest, DefaultAlphaCountsTheRunsAboveTheCentre) {
    EXPECT_EQ(FormatFixed(3, DefaultAlpha(*study)), shownNumber("0.000")); // no runs
    addFactors({levels(2), levels(2), levels(2)});
    fullFactorial(1);
    // The default is the fourth root of the number of factorial runs: 8 to the power 0.25 is
    // 1.682. With the three centre runs below counted as well, 11 runs would give 1.821, so the
    // unchanged value shows that they are left out.
    EXPECT_EQ(FormatFixed(3, DefaultAlpha(*study)), shownNumber("1.682"));
    AddCentrePointsToDesign(*study, 3);
    EXPECT_EQ(FormatFixed(3, DefaultAlpha(*study)), shownNumber("1.682"));
}

TEST_F(StudyToolsTest, DefaultAlphaOfTwoToTheSeven) {
    for (int f = 0; f < 7; ++f)
        addFactor(levels(2));
    fullFactorial(1);
    ASSERT_EQ(study->iNumRuns, 128);
    // The fourth root of 128 is 3.364, above the upper limit of 3 that AlphaFromText accepts. The
    // default is not capped, so for a design this large the proposed text is refused as an entry.
    const float alpha = DefaultAlpha(*study);
    EXPECT_EQ(FormatFixed(3, alpha), shownNumber("3.364"));
    EXPECT_FALSE(AlphaFromText(FormatFixed(3, alpha)));
}

TEST_F(StudyToolsTest, AlphaRange) {
    // Both ends of the range, 0.2 and 3, are accepted and blanks around the number are ignored. A
    // comma is read as the decimal sign only in a locale that uses it, and a number with a
    // grouping sign is refused in either locale.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"0.2", true},  {"3", true},   {" 1.5 ", true}, {"0.19", false},
                 {"3.01", false}, {"abc", false}, {"", false},
                 {"1,5", runInDecimalCommaLocale()}, {"1.000,5", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AlphaFromText(QString::fromLatin1(c.text)).has_value(), c.ok) << c.text;
}

TEST_F(StudyToolsTest, DesignNameGrowsOncePerKindOfPoint) {
    twoByTwo(1);
    study->sDesignName = QStringLiteral("2^2");
    AddCentrePointsToDesign(*study, 2);
    // The second call adds its three runs to the two already there, giving 4 + 5 = 9, but doesn't
    // extend the name again.
    AddCentrePointsToDesign(*study, 3);
    EXPECT_EQ(study->sDesignName, "2^2 with centre points");
    EXPECT_EQ(study->iNumRuns, 9);
    AddAxialPointsToDesign(*study, 1.0f);
    EXPECT_EQ(study->sDesignName, "2^2 with centre points and axial points");
    EXPECT_EQ(study->iDesFlag & (DesCentrePoints | DesAxialPoints), DesCentrePoints | DesAxialPoints);
    EXPECT_EQ(study->iNumRuns, 13);
}

TEST_F(StudyToolsTest, AxialThenCentreNames) {
    twoByTwo(1);
    study->sDesignName = QStringLiteral("2^2");
    AddCentrePointsToDesign(*study, 0); // a cancelled dialog
    EXPECT_EQ(study->sDesignName, "2^2");
    EXPECT_EQ(study->iNumRuns, 4);
    AddAxialPointsToDesign(*study, 1.0f);
    AddCentrePointsToDesign(*study, 1);
    // The kinds are named in the order they were added; the first is joined by "with", the second
    // by "and".
    EXPECT_EQ(study->sDesignName, "2^2 with axial points and centre points");
}

TEST_F(StudyToolsTest, StudyMenuStates) {
    twoByTwo(1);
    // The array must exist before cells are read or written. Newly made it holds no observations,
    // which is the state in which randomising is offered.
    study->SetDataArray(); // no data yet
    study->iSequence = SequenceRandom;
    StudyMenuState m = StudyMenuStateOf(*study);
    EXPECT_TRUE(m.centre && m.axial && m.randomise);
    EXPECT_FALSE(m.nonlin);
    AddCentrePointsToDesign(*study, 1);
    EXPECT_FALSE(StudyMenuStateOf(*study).nonlin); // one replication
    study->iReps = 2;
    // The data array is made anew because the number of replications has changed. With centre
    // points and two replications present, the non-linearity test becomes available.
    study->SetDataArray();
    EXPECT_TRUE(StudyMenuStateOf(*study).nonlin);
    study->SetData(1, 1, 1, 5);
    EXPECT_FALSE(StudyMenuStateOf(*study).randomise); // data entered
    // The entered value is taken out again so that the sequence kind alone accounts for the
    // refusal checked next.
    study->SetData(1, 1, 1, MissingValue);
    study->iSequence = SequenceByRun;
    EXPECT_FALSE(StudyMenuStateOf(*study).randomise);
    AddAxialPointsToDesign(*study, 1.0f);
    m = StudyMenuStateOf(*study);
    EXPECT_FALSE(m.axial);
    EXPECT_TRUE(m.centre);
    // The flags are assigned, not masked, so the axial flag goes too. Axial points are then
    // refused for lack of the two-level flag and not because they are already there.
    study->iDesFlag = DesFactorial | DesCentrePoints; // not two-level
    m = StudyMenuStateOf(*study);
    EXPECT_FALSE(m.centre || m.axial);
    // Two replications are still set, so the missing centre-point flag is what rules out the
    // non-linearity test here.
    study->iDesFlag = DesFactorial;
    EXPECT_FALSE(StudyMenuStateOf(*study).nonlin);
}

// Centre and axial runs are computed from the levels' values: a two-level
// study with a factor of named levels (A/B) is offered neither, since a
// document holding such a run is refused when it is opened again.
TEST_F(StudyToolsTest, NoCentreOrAxialPointsOnAFactorOfNamedLevels) {
    addFactors({levels(2), values({QStringLiteral("A"), QStringLiteral("B")}, FactorNonNumeric)});
    fullFactorial(1);
    study->iDesFlag |= DesTwoLevel;
    // The first factor is numeric and the design carries the two-level flag, so one factor of
    // named levels is enough to withdraw both offers.
    const StudyMenuState m = StudyMenuStateOf(*study);
    EXPECT_FALSE(m.centre);
    EXPECT_FALSE(m.axial);
}

// ---------------------------------------------------------------- transformation

TEST_F(StudyToolsTest, TransformationProposalAndParameters) {
    // Observations all positive want no shift, however small; otherwise
    // the exact smallest one is brought up to 1.
    twoByTwo(2);
    // Computing a study without observations succeeds, and whatever SmallestObs then returns must
    // lead to no shift.
    ASSERT_TRUE(stats.Compute(*study));
    EXPECT_EQ(ProposedShift(stats.SmallestObs(1)), 0.0f); // no observation at all
    for (const auto& [smallest, shift] : std::initializer_list<std::pair<float, float>>{
             {0.3f, 0}, {4.9e-6f, 0}, {1.4f, 0}, {2.5f, 0}, {0.0f, 1}, {-0.5f, 1.5f},
             {-4.6f, 5.6f}, {-1e-7f, 1.0000001f}, {-2.5e6f, 2500001.0f},
             // singles 2 apart: 18659773 is none, 18659772 would leave m out
             {-18659772.0f, 18659774.0f}}) {
        // The same cell is overwritten for each case. The 7 in run 2 is larger than all the listed
        // values, so the cell stays the smallest observation.
        study->SetData(1, 1, 1, smallest);
        study->SetData(1, 2, 1, 7.0f);
        ASSERT_TRUE(stats.Compute(*study));
        // For a smallest value m of 0 or less the shift is 1 - m: -4.6 gives 5.6. The comparison
        // is exact because for the largest case rounding matters: 18659773 falls between two
        // floats, and the upper one, 18659774, brings m to 2, while the lower would bring it to 0.
        EXPECT_EQ(ProposedShift(stats.SmallestObs(1)), shift) << smallest;
    }
    EXPECT_EQ(ProposedExponent(1), 1.0f);
    EXPECT_EQ(ProposedExponent(2), 0.0f);

    // An empty or blank text reads as 0, unlike for alpha, where it is refused. Text that is no
    // number and a number too large for the type give no value.
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {{"", 0.0f}, {"  ", 0.0f}, {"2.5", 2.5f}, {" -1e-2 ", -0.01f}, 
                 {"2,5", runInDecimalCommaLocale() ? std::optional(2.5f) : std::nullopt},
                 {"abc", std::nullopt}, {"1e999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ParamFromText(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(ParamText(0.5f), shownNumber("0.5"));
}

// The observations a transform leaves out are those with y + a <= 0,
// counted in double precision as the transform works; missing cells are no
// observations.
TEST_F(StudyToolsTest, TransformationCountsTheObservationsItLeavesOut) {
    twoByTwo(2);
    const float values[][2] = {{0.0f, -2.0f}, {5e-6f, MissingValue}, {-1e-7f, 3.0f}, {8.0f, 1e-7f}};
    for (int run = 1; run <= 4; ++run)
        for (int rep = 1; rep <= 2; ++rep)
            study->SetData(1, run, rep, values[run - 1][rep - 1]);
    const struct {
        int type;
        float a, b;
        int leftOut;
    } cases[] = {
        {XformLog10, 0.0f, 0.0f, 3},    // 0, -2 and -1e-7
        {XformLog10, 1e-7f, 0.0f, 2},   // 0 + 1e-7 is positive; -1e-7 + 1e-7 is not
        {XformLog10, 2.0f, 0.0f, 1},    // -2 + 2
        {XformBoxCox, 3.0f, 0.5f, 0},
        {XformNone, 0.0f, 0.0f, 0},
    };
    for (const auto& c : cases) {
        // The transform is passed as a separate object, so the cases are counted without changing
        // the study's own response variable.
        StudyRespVar t;
        t.iType = int16_t(c.type);
        t.fParam1 = c.a;
        t.fParam2 = c.b;
        const LeftOutCount n = CountLeftOut(*study, 1, t);
        // Eight cells less the missing one leave seven observations, whatever the transform.
        EXPECT_EQ(n.observations, 7) << c.type << " " << c.a;
        EXPECT_EQ(n.leftOut, c.leftOut) << c.type << " " << c.a;
    }
}

// Drawn studies, responses from 1e-7 to 1e7 about offsets of either sign:
// the proposed shift is none for data all positive, and with it the
// logarithm leaves no observation out; every transformed value is a number
// and keeps the observations' order.
TEST_F(StudyToolsTest, TheProposedShiftTakesEveryObservationOfDrawnStudies) {
    forEachFactorySeed({2, 7, 19, 23, 101}, [](uint64_t seed) {
        const FactoryStudy f = makeFactoryStudy(seed);
        Study& s = *f.study;
        Statistics st;
        ASSERT_TRUE(st.Compute(s)) << f.describe();
        for (int rv = 1; rv <= s.StudyRespVars.count(); ++rv) {
            SCOPED_TRACE(rv);
            StudyRespVar& t = *s.StudyRespVars.item(rv);
            t.iType = XformLog10;
            // The type and the shift are stored in the study's own response variable before the
            // loop below, because GetDataXformed is given no transform and takes it from the
            // study.
            t.fParam1 = ProposedShift(st.SmallestObs(rv));
            std::vector<std::pair<float, float>> pairs; // observation, transform
            bool allPositive = true;
            for (int run = 1; run <= s.iNumRuns; ++run)
                for (int rep = 1; rep <= s.iReps; ++rep) {
                    const float y = s.GetData(rv, run, rep);
                    if (y == MissingValue) continue;
                    allPositive = allPositive && y > 0.0f;
                    pairs.push_back({y, s.GetDataXformed(rv, run, rep)});
                }
            if (allPositive) EXPECT_EQ(t.fParam1, 0.0f) << f.describe();
            const LeftOutCount n = CountLeftOut(s, rv, t);
            EXPECT_EQ(n.leftOut, 0) << f.describe();
            EXPECT_EQ(n.observations, int(pairs.size()));
            // Sorting by observation lets neighbours be compared to check the order. The check
            // allows equal transforms, since two close observations can round to the same float
            // and equal observations have the same transform.
            std::sort(pairs.begin(), pairs.end());
            for (size_t i = 0; i < pairs.size(); ++i) {
                ASSERT_NE(pairs[i].second, MissingValue) << pairs[i].first;
                ASSERT_TRUE(std::isfinite(pairs[i].second)) << pairs[i].first;
                if (i > 0) EXPECT_GE(pairs[i].second, pairs[i - 1].second) << pairs[i].first;
            }
        }
    });
}

// ---------------------------------------------------------------- rank order

TEST_F(StudyToolsTest, RankOrderOfAveragesAndObservations) {
    twoByTwo(3);
    // Run averages 11, 20, 11, 5: runs 1 and 3 tie.
    const float values[][3] = {{10, 11, 12}, {19, 20, 21}, {12, 11, 10}, {5, 5, 5}};
    for (int run = 1; run <= 4; ++run)
        for (int rep = 1; rep <= 3; ++rep)
            study->SetData(1, run, rep, values[run - 1][rep - 1]);
    // The excluded value is 20, between 19 and 21, so the average of run 2 stays 20 with or
    // without it. The flags are copied after this call, to be compared at the end with what
    // ranking leaves behind.
    study->SetFlag(1, 2, 2, DataExcluded);
    std::vector<uint8_t> flagsBefore;
    for (int run = 1; run <= 4; ++run)
        for (int rep = 1; rep <= 3; ++rep)
            flagsBefore.push_back(study->GetFlag(1, run, rep));

    // The last argument chooses between one row per run, ranked by its average, and one row per
    // observation. Rows are listed from the largest value down.
    const auto avg = RankRuns(*study, stats, QStringLiteral("v1"), true);
    ASSERT_EQ(avg.size(), 4u);
    std::vector<int> order;
    for (const RankRow& r : avg)
        order.push_back(r.run);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 4})); // the later of equals first
    EXPECT_EQ(avg[0].label, "2");

    const auto obs = RankRuns(*study, stats, QStringLiteral("v1"), false);
    ASSERT_EQ(obs.size(), 12u);
    // The letter stands for the replication: the largest observation, 21, is the third of run 2.
    EXPECT_EQ(obs[0].label, "2c");
    EXPECT_EQ(obs[11].label, "2b"); // excluded: read as missing, listed last
    EXPECT_EQ(obs[11].value, MissingValue);
    EXPECT_EQ(obs[10].label, "4a"); // three equal fives: the first comes last
    EXPECT_EQ(obs[9].label, "4b");
    QStringList labels;
    for (const RankRow& r : obs)
        labels << r.label;
    for (int run = 1; run <= 4; ++run)
        for (const char* rep : {"a", "b", "c"})
            EXPECT_TRUE(labels.contains(QString::number(run) + QLatin1String(rep)));

    // Two-level factors by level code: the low level at 0, the high at 100.
    for (const RankRow& r : obs)
        for (int f = 1; f <= 2; ++f) {
            const int code = study->GetTreatmentLevel(f, r.run);
            EXPECT_EQ(r.percent[size_t(f - 1)], code == 1 ? 0 : 100);
            EXPECT_EQ(r.settings[f - 1], code == 1 ? "10" : "20");
        }

    // The study's cells are as they were.
    size_t i = 0;
    for (int run = 1; run <= 4; ++run)
        for (int rep = 1; rep <= 3; ++rep)
            EXPECT_EQ(study->GetFlag(1, run, rep), flagsBefore[i++]);
}

TEST_F(StudyToolsTest, RankOrderColoursCentreRunsMidScaleAndListsMissingLast) {
    twoByTwo(1);
    AddCentrePointsToDesign(*study, 1);
    const float values[] = {3, 8, MissingValue, 1, 6};
    for (int run = 1; run <= 5; ++run)
        study->SetData(1, run, 1, values[run - 1]);
    const auto rows = RankRuns(*study, stats, QStringLiteral("v1"), false);
    ASSERT_EQ(rows.size(), 5u);
    // The values 8, 6, 3 and 1 belong to runs 2, 5, 1 and 4, and run 3 without a value comes last.
    // Run 5 is the centre run, whose setting 15 is halfway between the levels 10 and 20.
    EXPECT_EQ(rows[0].run, 2);
    EXPECT_EQ(rows[1].run, 5);
    EXPECT_EQ(rows[1].settings, (QStringList{"15", "15"}));
    EXPECT_EQ(rows[1].percent, (std::vector<int>{50, 50}));
    EXPECT_EQ(rows[4].run, 3);
    EXPECT_EQ(rows[4].value, MissingValue);
    EXPECT_EQ(rows[4].label, "3"); // one replication: no letters
}

TEST_F(StudyToolsTest, RankOrderOfTransformedValues) {
    study->StudyRespVars.item(1)->iType = XformLog10;
    study->StudyRespVars.item(1)->fParam1 = 1.0f;
    twoByTwo(1);
    const float values[] = {9, 99, 0, 999};
    for (int run = 1; run <= 4; ++run)
        study->SetData(1, run, 1, values[run - 1]);
    const auto plain = RankRuns(*study, stats, QStringLiteral("v1"), false);
    // The asterisk after the key selects the transformed values. The logarithm keeps the order, so
    // the runs must come out as in the plain ranking.
    const auto xf = RankRuns(*study, stats, QStringLiteral("v1*"), false);
    ASSERT_EQ(xf.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(xf[i].run, plain[i].run);
    EXPECT_FLOAT_EQ(xf[0].value, 3.0f); // log10(999 + 1)
    EXPECT_FLOAT_EQ(xf[3].value, 0.0f);
}

TEST_F(StudyToolsTest, ConstantFreeFormColumnIsMidScaleAndEveryRunListed) {
    addFactors({levels(2), levels(2)});
    // A free-form design has its settings written out per run, separated by a bar. Since no
    // generator builds it here, the number of runs, the replications and the data array have to be
    // set by hand before data can be stored.
    study->iDesFlag = DesUnstructured;
    for (const char* t : {"1.5|7", "2.5|7", "4|7"}) {
        auto tr = std::make_shared<Treatment>();
        tr->sTlist = QString::fromLatin1(t);
        study->Treatments.add(tr);
    }
    study->iNumRuns = 3;
    study->iReps = 1;
    study->SetDataArray();
    for (int run = 1; run <= 3; ++run)
        study->SetData(1, run, 1, float(run));
    const auto rows = RankRuns(*study, stats, QStringLiteral("v1"), false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].run, 3);
    // The second factor is 7 in all three runs, so its range is 0 and no position can be computed
    // by division; it is put at 50.
    EXPECT_EQ(rows[0].percent, (std::vector<int>{100, 50}));
    EXPECT_EQ(rows[1].percent, (std::vector<int>{40, 50})); // (2.5 - 1.5) * 100 / 2.5
    EXPECT_EQ(rows[2].percent, (std::vector<int>{0, 50}));
}

TEST_F(StudyToolsTest, AxialRunsAreColouredByTheirValues) {
    twoByTwo(1);
    AddAxialPointsToDesign(*study, 1.5f);
    // Each run gets its own number as value, so the ranking runs from 8 down to 1 and row i holds
    // run 8 - i.
    for (int run = 1; run <= 8; ++run)
        study->SetData(1, run, 1, float(run));
    const auto rows = RankRuns(*study, stats, QStringLiteral("v1"), false);
    ASSERT_EQ(rows.size(), 8u);
    // Factor 1 spans 15 - 1.5 * 5 = 7.5 to 22.5: run 8 (factor 2 at -alpha)
    // has factor 1 at 15, run 5 at 22.5, run 6 at 7.5.
    EXPECT_EQ(rows[0].settings, (QStringList{"15", shownNumber("7.5")}));
    EXPECT_EQ(rows[0].percent, (std::vector<int>{50, 0}));
    EXPECT_EQ(rows[3].run, 5);
    EXPECT_EQ(rows[3].percent, (std::vector<int>{100, 50}));
    EXPECT_EQ(rows[7].run, 1);
    // The scale covers the axial runs as well, so the low level 10 no longer sits at 0: 2.5 * 100
    // / 15 is 16.67, rounded to 17.
    EXPECT_EQ(rows[7].percent, (std::vector<int>{17, 17})); // (10 - 7.5) * 100 / 15
}

// ---------------------------------------------------------------- run check

TEST_F(StudyToolsTest, RunListParsing) {
    const QString notRun = QStringLiteral("'%1' is not a run number.");
    const QString noRun = QStringLiteral("There is no run %1 in this study.");
    const QString twoRuns = QStringLiteral("Please enter at least two run numbers.");
    const struct {
        const char* text;
        std::vector<int> runs;
        QString error;
    } cases[] = {
        {"1,2", {1, 2}, {}},
        {"1 2", {1, 2}, {}},
        {" 1 , 2 ", {1, 2}, {}},
        {"3, 2  4 ,1", {3, 2, 4, 1}, {}},
        {"1,2,", {1, 2}, {}},
        {"2.6 1", {3, 1}, {}},
        {"4, 4", {4, 4}, {}},
        {",1,2", {}, notRun.arg("")},
        {"1, x", {}, notRun.arg("x")},
        {"0, 1", {}, noRun.arg(0)},
        {"1, 99", {}, noRun.arg(99)},
        {"1, 99999", {}, noRun.arg(99999)},
        {"1, 1e12", {}, noRun.arg("1000000000000")},
        {"2", {}, twoRuns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The second argument is the highest run number. Commas and blanks both separate, and a
        // comma with blanks around it counts once. A trailing comma is ignored, a leading one
        // makes an empty entry. Fractions are rounded, so 2.6 is run 3, and repeats are kept. On
        // an error no runs are returned.
        const RunList l = ParseRunList(QString::fromLatin1(c.text), 4);
        EXPECT_EQ(l.runs, c.runs);
        EXPECT_EQ(l.error, c.error);
        EXPECT_FALSE(l.empty);
    }
    // A blank text is reported through its own flag, so a caller can tell it from a faulty list.
    EXPECT_TRUE(ParseRunList(QStringLiteral("   "), 4).empty);

    QStringList twenty;
    for (int i = 0; i < 20; ++i)
        twenty << QString::number(i % 4 + 1);
    const RunList l = ParseRunList(twenty.join(u' '), 4);
    EXPECT_TRUE(l.error.isEmpty());
    // A list longer than 16 is cut to 16 runs without an error.
    EXPECT_EQ(l.runs.size(), 16u);
}

TEST_F(StudyToolsTest, CommonSettingsOfRuns) {
    twoByTwo(1);
    AddCentrePointsToDesign(*study, 1);
    // Runs are looked up by their level codes, so the test doesn't depend on the order in which
    // the factorial lists them.
    const int low = runOf({1, 1}), high = runOf({2, 2}), mixed = runOf({1, 2});
    EXPECT_TRUE(CommonSettings(*study, {low, high}).isEmpty());
    EXPECT_EQ(CommonSettings(*study, {low, mixed}), (QStringList{"Factor 1 = 10"}));
    // A run compared with itself shares all its settings, so both factors are listed; level codes
    // 1 and 2 read as 10 and 20.
    EXPECT_EQ(CommonSettings(*study, {mixed, mixed}), (QStringList{"Factor 1 = 10", "Factor 2 = 20"}));
    EXPECT_TRUE(CommonSettings(*study, {low, 5}).isEmpty()); // the centre run reads 15
}

} // namespace
} // namespace vx::test
