#include "studyfixture.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <functional>

using namespace vx;
using namespace vx::test;

namespace {

// A 2x2 design with contrasts A (factor 1), B (factor 2) and AB, two
// response variables, two replications, every cell filled.
std::shared_ptr<Study> twoByTwo(int sequence) {
    addFactor("f1", "Temp", {"10", "20"});
    addFactor("f2", "Time", {"1", "2"});
    auto s = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 2);
    s->iSequence = static_cast<int16_t>(sequence);
    addContrast(*s, QStringLiteral("A"), 1, {-1, 1, -1, 1});
    addContrast(*s, QStringLiteral("B"), 2, {-1, -1, 1, 1});
    addContrast(*s, QStringLiteral("AB"), 0, {1, -1, -1, 1});
    return s;
}

void fill(Study& s) {
    for (int k = 1; k <= s.iReps; ++k)
        for (int i = 1; i <= s.iNumRuns; ++i)
            for (int r = 1; r <= s.StudyRespVars.count(); ++r)
                s.SetData(r, i, k, float(100 * r + 10 * i + k));
}

std::vector<float> contrastColumn(const Study& s, int c, int from, int to) {
    std::vector<float> v;
    for (int run = from; run <= to; ++run)
        v.push_back(s.GetContrastEntry(c, run));
    return v;
}

using AddPoints = std::function<void(Study&, RandomGen&)>;
const AddPoints addCentre = [](Study& s, RandomGen& g) { s.AddCentrePoints(3, g); };
const AddPoints addAxial = [](Study& s, RandomGen& g) { s.AddAxialPoints(1.5f, g); };

} // namespace

using PointsTest = StudyTest;

TEST_F(PointsTest, CentrePointsAppendRunsAndKeepTheData) {
    const auto s = twoByTwo(SequenceByRun);
    fill(*s);
    s->AddNote(4, 2, QStringLiteral("note"));
    RandomGen g(1);
    s->AddCentrePoints(3, g);

    EXPECT_EQ(s->iNumRuns, 7);
    ASSERT_EQ(s->Treatments.count(), 7);
    for (int run = 5; run <= 7; ++run) {
        EXPECT_EQ(s->GetTreatmentLevel(1, run), 0);
        EXPECT_EQ(s->GetTreatmentLevel(2, run), 0);
        EXPECT_EQ(s->Treatments.item(run)->sTlist.size(), 2);
        EXPECT_EQ(s->GetTreatmentLevelName(1, run), u"15");
    }
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(contrastColumn(*s, c, 5, 7), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(contrastColumn(*s, 1, 1, 4), (std::vector<float>{-1, 1, -1, 1}));
    for (int k = 1; k <= 2; ++k) {
        for (int r = 1; r <= 2; ++r) {
            for (int i = 1; i <= 4; ++i)
                EXPECT_EQ(s->GetData(r, i, k), float(100 * r + 10 * i + k));
            for (int i = 5; i <= 7; ++i)
                EXPECT_EQ(s->GetData(r, i, k), MissingValue);
        }
        EXPECT_EQ(runOrder(*s, k), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    }
    EXPECT_EQ(s->Notes.count(), 1);
    EXPECT_EQ(s->Notes.item(1)->iRun, 4);
}

TEST_F(PointsTest, AxialPointsStarEachFactorInTurn) {
    const auto s = twoByTwo(SequenceByRun);
    RandomGen g(1);
    s->AddAxialPoints(1.5f, g);
    EXPECT_EQ(s->iNumRuns, 8);
    ASSERT_EQ(s->Treatments.count(), 8);
    const char* texts[] = {"*|1.5|0", "*|-1.5|0", "*|0|1.5", "*|0|-1.5"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(s->Treatments.item(5 + i)->sTlist, QString::fromLatin1(texts[i]));
    EXPECT_EQ(contrastColumn(*s, 1, 5, 8), (std::vector<float>{1.5f, -1.5f, 0, 0}));
    EXPECT_EQ(contrastColumn(*s, 2, 5, 8), (std::vector<float>{0, 0, 1.5f, -1.5f}));
    EXPECT_EQ(contrastColumn(*s, 3, 5, 8), (std::vector<float>{0, 0, 0, 0}));
    // Natural settings: Temp 15 + 1.5 x 5, Time 1.5 - 1.5 x 0.5.
    EXPECT_EQ(s->GetTreatmentLevelName(1, 5), u"22.5");
    EXPECT_EQ(s->GetTreatmentLevelName(2, 8), u"0.75");
    EXPECT_EQ(s->dataArray().runCount(), 8);
}

TEST_F(PointsTest, AnAlphaTheContrastsCannotHoldIsRefusedAndNothingChanges) {
    const auto s = twoByTwo(SequenceByRun);
    fill(*s);
    const QString levels = s->Contrasts.item(1)->sLevels;
    for (float alpha : {0.05f, 100.0f, 8.5f}) {
        EXPECT_THROW(s->AddAxialPoints(alpha), VxError) << alpha;
        EXPECT_EQ(s->iNumRuns, 4);
        EXPECT_EQ(s->Treatments.count(), 4);
        EXPECT_EQ(s->Contrasts.item(1)->sLevels, levels);
        EXPECT_EQ(s->dataArray().runCount(), 4);
        EXPECT_EQ(s->GetData(2, 4, 2), 242.0f);
    }
}

TEST_F(PointsTest, EveryCellKeepsItsValueAndFlags) {
    for (const AddPoints& add : {addCentre, addAxial}) {
        resetAppState();
        const auto s = twoByTwo(SequenceByRun);
        fill(*s);
        s->SetData(1, 2, 1, 5.0f);
        s->SetFlag(1, 2, 1, DataExcluded);
        s->SetFlag(2, 3, 2, DataExtrapolated);
        s->SetFlag(1, 4, 2, DataRanked | DataExtrapolated);
        RandomGen g(1);
        add(*s, g);
        EXPECT_EQ(s->GetFlag(1, 2, 1), DataExcluded);
        EXPECT_EQ(s->GetData(1, 2, 1), MissingValue);
        EXPECT_EQ(s->dataArray().cell(1, 2, 1).value, 5.0f);
        EXPECT_EQ(s->GetFlag(2, 3, 2), DataExtrapolated);
        EXPECT_EQ(s->GetData(2, 3, 2), 232.0f);
        EXPECT_EQ(s->GetFlag(1, 4, 2), DataRanked | DataExtrapolated);
        for (int i = 5; i <= s->iNumRuns; ++i) {
            EXPECT_EQ(s->GetFlag(1, i, 1), 0);
            EXPECT_EQ(s->GetData(2, i, 2), MissingValue);
        }
    }
}

TEST_F(PointsTest, TheRunOrderStaysWhatTheStudySays) {
    for (const AddPoints& add : {addCentre, addAxial}) {
        // Randomised, nothing measured yet: the whole design is randomised again.
        {
            resetAppState();
            const auto s = twoByTwo(SequenceRandom);
            ScriptedRandom counting;
            add(*s, counting);
            const int n = s->iNumRuns;
            EXPECT_EQ(counting.drawn, 2 * (n - 1));
            RandomGen g(5);
            resetAppState();
            const auto t = twoByTwo(SequenceRandom);
            add(*t, g);
            for (int k = 1; k <= 2; ++k) {
                auto order = runOrder(*t, k);
                std::sort(order.begin(), order.end());
                for (int p = 1; p <= n; ++p)
                    EXPECT_EQ(order[p - 1], p);
            }
            EXPECT_NE(runOrder(*t, 1), runOrder(*t, 2));
            EXPECT_EQ(t->iSequence, SequenceRandom);
        }
        // Randomised with data: runs carried out keep their places, the new
        // ones follow in random order.
        {
            resetAppState();
            const auto s = twoByTwo(SequenceRandom);
            const std::vector<int> rep1{3, 1, 4, 2}, rep2{2, 4, 1, 3};
            for (int p = 1; p <= 4; ++p) {
                s->SetSeq(p, 1, rep1[p - 1]);
                s->SetSeq(p, 2, rep2[p - 1]);
            }
            s->SetData(1, 3, 1, 7.0f);
            ScriptedRandom counting;
            add(*s, counting);
            const int n = s->iNumRuns;
            EXPECT_EQ(counting.drawn, 2 * (n - 4 - 1));
            for (int k = 1; k <= 2; ++k) {
                const auto order = runOrder(*s, k);
                EXPECT_TRUE(
                    std::equal(order.begin(), order.begin() + 4, (k == 1 ? rep1 : rep2).begin()));
                std::vector<int> tail(order.begin() + 4, order.end());
                std::sort(tail.begin(), tail.end());
                for (int p = 5; p <= n; ++p)
                    EXPECT_EQ(tail[p - 5], p);
            }
        }
        // Standard order: the new runs follow in run order, and an edited
        // order of the old runs stays.
        {
            resetAppState();
            const auto s = twoByTwo(SequenceByRun);
            s->SetSeq(1, 2, 2);
            s->SetSeq(2, 2, 1);
            ScriptedRandom counting;
            add(*s, counting);
            EXPECT_EQ(counting.drawn, 0);
            const auto order = runOrder(*s, 2);
            EXPECT_EQ(order[0], 2);
            EXPECT_EQ(order[1], 1);
            for (int p = 3; p <= s->iNumRuns; ++p)
                EXPECT_EQ(order[p - 1], p);
        }
    }
}

TEST_F(PointsTest, PointsOnAStudyWithoutADataArrayDimensionIt) {
    addFactor("f1", "Temp", {"10", "20"});
    auto s = makeStudy({"f1"}, {"v1"}, {{1}, {2}}, 2);
    s->iSequence = SequenceByRun;
    s->discardDataArray();
    s->AddCentrePoints(1);
    EXPECT_EQ(s->dataArray().runCount(), 3);
    EXPECT_EQ(s->dataArray().repCount(), 2);
    EXPECT_EQ(s->GetData(1, 3, 2), MissingValue);
    EXPECT_EQ(runOrder(*s, 2), (std::vector<int>{1, 2, 3}));
}

TEST_F(PointsTest, LockMeCopiesTheStudysDefinitionsInStudyOrder) {
    auto f1 = addFactor("f1", "Temp", {"10", "20"}, QStringLiteral("T"));
    auto f2 = addFactor("f2", "Catalyst", {"A", "B", "C"}, {}, FactorNonNumeric);
    f2->Levels[1].sDesc = QStringLiteral("the second");
    f2->Levels[1].fCode = 2.5f;
    addFactor("f3", "Unused", {"1", "2"});
    auto v1 = addRespVar("v1", "Yield", QStringLiteral("Y"));
    v1->sUnits = QStringLiteral("kg");
    v1->fTarget = TargetMax;
    const auto s = makeStudy({"f2", "f1"}, {"v1"}, {});
    s->iFlag = 0;
    s->LockMe();

    EXPECT_TRUE(s->iFlag & StudyLocked);
    ASSERT_EQ(s->MyFactors.count(), 2);
    EXPECT_EQ(s->MyFactors.keyAt(1), u"f2");
    EXPECT_EQ(s->MyFactors.keyAt(2), u"f1");
    const Factor& copy = *s->MyFactors.item(1);
    EXPECT_EQ(copy.sName, u"Catalyst");
    EXPECT_EQ(copy.iFlag, FactorNonNumeric);
    ASSERT_EQ(copy.levelCount(), 3);
    EXPECT_EQ(copy.Levels[1].sName, u"B");
    EXPECT_EQ(copy.Levels[1].sDesc, u"the second");
    EXPECT_EQ(copy.Levels[1].fCode, 2.5f);
    EXPECT_EQ(s->MyFactors.item(2)->sAbbr, u"T");
    ASSERT_EQ(s->MyRespVars.count(), 1);
    EXPECT_EQ(s->MyRespVars.keyAt(1), u"v1");
    EXPECT_EQ(s->MyRespVars.item(1)->sUnits, u"kg");
    EXPECT_EQ(s->MyRespVars.item(1)->fTarget, TargetMax);

    // The copies are the study's own: editing the problem leaves them.
    f1->sName = QStringLiteral("Heat");
    f1->Levels[0].sName = QStringLiteral("15");
    v1->sName = QStringLiteral("Output");
    EXPECT_EQ(s->MyFactors.item(QStringLiteral("f1"))->sName, u"Temp");
    EXPECT_EQ(s->MyFactors.item(QStringLiteral("f1"))->Levels[0].sName, u"10");
    EXPECT_EQ(s->MyRespVars.item(QStringLiteral("v1"))->sName, u"Yield");

    // Locking again takes fresh copies.
    s->LockMe();
    EXPECT_EQ(s->MyFactors.item(QStringLiteral("f1"))->sName, u"Heat");
    EXPECT_EQ(s->MyFactors.count(), 2);
}

TEST_F(PointsTest, ALockThatCannotCopyEverythingIsNoLock) {
    addFactor("f1", "Temp", {"10", "20"});
    addRespVar("v1", "Yield");
    struct Case {
        std::initializer_list<const char*> factors;
        std::initializer_list<const char*> rvs;
        const char* missing;
    };
    for (const Case& c : {Case{{"f1", "f9"}, {"v1"}, "f9"}, Case{{"f1"}, {"v1", "v9"}, "v9"}}) {
        const auto s = makeStudy(c.factors, c.rvs, {});
        try {
            s->LockMe();
            ADD_FAILURE() << "locked without " << c.missing;
        } catch (const VxError& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.missing)))
                << qPrintable(e.description());
        }
        EXPECT_FALSE(s->iFlag & StudyLocked);
        EXPECT_TRUE(s->MyFactors.isEmpty());
        EXPECT_TRUE(s->MyRespVars.isEmpty());
    }

    // A study already locked keeps its old copies when a new lock fails.
    const auto s = makeStudy({"f1"}, {"v1"}, {});
    s->LockMe();
    app().ThisProblem()->Factors.remove(QStringLiteral("f1"));
    EXPECT_THROW(s->LockMe(), VxError);
    EXPECT_TRUE(s->iFlag & StudyLocked);
    EXPECT_EQ(s->MyFactors.count(), 1);
    EXPECT_EQ(s->GetFactorName(1), u"Temp");
}
