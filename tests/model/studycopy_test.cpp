/*
 * Checks the copying of studies, whole or design only, and the deletion of studies tagged for
 * using a factor. Whole copies are judged by comparing text dumps of the problem before and after,
 * design copies by which fields are filled and which stay at their defaults. The tag on each study
 * is the link in deletion: IsFactorUsed rewrites the tags and ZapTaggedStudies then acts on them,
 * so the order of those two calls decides what is removed.
 */
#include "docdump.h"
#include "docfixture.h"
#include "model/studycopy.h"
#include "support/recordingui.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {

class StudyCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        settings().DefaultReps = 2;
        settings().NumSF = 4;
        problem = test::makeFixtureDocument();
        s1 = problem->Studies.item(QStringLiteral("s1"));
    }
    // The dump lines of one study, with its key taken out.
    static QStringList studyLines(const Study& s) {
        Problem p;
        auto copy = std::make_shared<Study>();
        CopyStudy(*copy, s);
        copy->sKey = QStringLiteral("x");
        // CopyStudy keeps stored cells as they are, so this shows s's own cells.
        p.Studies.add(copy, QStringLiteral("x"));
        return test::dumpProblem(p).mid(1);
    }
    std::shared_ptr<Problem> problem;
    // The same object the problem holds, so an edit made through it shows in a dump of the
    // problem.
    std::shared_ptr<Study> s1;
};

} // namespace

TEST_F(StudyCopyTest, EditingRoundTripGivesEverythingBack) {
    const QStringList before = test::dumpProblem(*problem);
    auto scratch = std::make_shared<Study>();
    CopyStudy(*scratch, *s1);
    EXPECT_TRUE(scratch->sKey.isEmpty());
    EXPECT_FALSE(scratch->bDataFull);
    // Set after the scratch copy was taken, so scratch lacks this text and the copy back would
    // lose it if it carried the field.
    s1->sDesignParam = QStringLiteral("kept");
    CopyStudy(*s1, *scratch);
    // Scratch has no key, so the key is set again before the dumps are compared.
    s1->sKey = QStringLiteral("s1");
    EXPECT_EQ(test::dumpProblem(*problem).join(u'\n'), before.join(u'\n'));
    EXPECT_EQ(s1->sDesignParam, u"kept");
    // The excluded value survived both copies.
    EXPECT_EQ(s1->dataArray().cell(1, 2, 1).flags, DataExcluded);
    // Exclusion is a flag beside the number, so the cell still holds its value.
    EXPECT_NE(s1->dataArray().cell(1, 2, 1).value, MissingValue);
}

TEST_F(StudyCopyTest, CopiesOwnTheirRecords) {
    auto copy = std::make_shared<Study>();
    CopyStudy(*copy, *s1);
    // One record of each kind is altered in the copy; a record shared by pointer would show the
    // change in s1 below.
    copy->Contrasts.item(1)->bPooled = true;
    copy->StudyRespVars.item(1)->fParam2 = 2.0f;
    copy->Notes.item(1)->sText = QStringLiteral("changed");
    copy->SetData(2, 1, 1, 99.0f);
    copy->REGRESS_Rterms.item(1)->fBeta = 7.0f;
    EXPECT_FALSE(s1->Contrasts.item(1)->bPooled);
    EXPECT_EQ(s1->REGRESS_Rterms.item(1)->fBeta, 12.5f);
    EXPECT_EQ(s1->StudyRespVars.item(1)->fParam2, 0.5f);
    EXPECT_EQ(s1->Notes.item(1)->sText, u"mould changed");
    EXPECT_NE(s1->GetData(2, 1, 1), 99.0f);
}

TEST_F(StudyCopyTest, DesignCopyLeavesDataNotesAndSettingsAtTheirDefaults) {
    auto copy = std::make_shared<Study>();
    // A stale value, so that finding it empty proves the copy resets the field.
    copy->sMultiChart = QStringLiteral("old");
    CopyStudyDesign(*copy, *s1);
    EXPECT_EQ(copy->sName, s1->sName);
    EXPECT_EQ(copy->iNumRuns, s1->iNumRuns);
    EXPECT_EQ(copy->Treatments.count(), s1->Treatments.count());
    EXPECT_EQ(copy->Contrasts.count(), 3);
    EXPECT_TRUE(copy->sMultiChart.isEmpty());
    EXPECT_TRUE(copy->Notes.isEmpty());
    EXPECT_TRUE(copy->REGRESS_Rterms.isEmpty());
    EXPECT_TRUE(copy->ANOM_sRVkey.isEmpty());
    EXPECT_EQ(copy->ANOM_fAlpha, 0.1f);
    EXPECT_FALSE(copy->hasDataArray());

    // A locked study's copy is locked and answers as the source does.
    const auto s2 = problem->Studies.item(QStringLiteral("s2"));
    // Renamed before the copy is made: a name looked up in the problem would now read "Renamed",
    // while the lock's own record still says "Resin".
    problem->Factors.item(QStringLiteral("f3"))->sName = QStringLiteral("Renamed");
    auto lockedCopy = std::make_shared<Study>();
    CopyStudyDesign(*lockedCopy, *s2);
    EXPECT_TRUE(lockedCopy->isLocked());
    EXPECT_EQ(lockedCopy->GetPFactorName(QStringLiteral("f3")), u"Resin");
    EXPECT_EQ(lockedCopy->GetTreatmentLevelName(1, 2), u"B");
}

TEST_F(StudyCopyTest, FactorUseAndTaggedDeletion) {
    // s1 uses f1 and f2; the locked s2 uses f3 from its own copy; s3 none.
    struct Case { const char* key; bool used; std::vector<bool> tags; };
    const Case cases[] = {
        {"f1", true, {true, false, false}},
        {"f3", false, {false, false, false}}, // only a locked study uses it
        {"f9", false, {false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFactorUsed(QString::fromLatin1(c.key)), c.used) << c.key;
        // The cases run on one problem, so the f3 row also proves that the tag f1 left on the
        // first study is cleared.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(problem->Studies.item(i + 1)->bTag, c.tags[i]) << c.key;
    }
    // A factor listed twice tags its study once.
    s1->Factors.add(std::make_shared<Item>(Item{QStringLiteral("f1")}));
    EXPECT_TRUE(IsFactorUsed(QStringLiteral("f1")));

    auto& rec = test::installRecorder();
    QStringList removed;
    auto tree = [&](const QString& key) {
        removed << key;
        return true;
    };
    problem->bChanged = false;
    // No study uses f9, so this clears the tag left by the f1 call above and the deletion finds
    // nothing to do.
    IsFactorUsed(QStringLiteral("f9"));
    ZapTaggedStudies(tree);
    EXPECT_FALSE(problem->bChanged);
    EXPECT_EQ(problem->Studies.count(), 3);

    // Two consecutive tagged studies both go.
    problem->Studies.item(1)->bTag = true;
    problem->Studies.item(2)->bTag = true;
    // Once the first study goes, the second takes position 1, so a loop that simply stepped on
    // would miss it.
    ZapTaggedStudies(tree);
    EXPECT_EQ(removed, QStringList({"s1", "s2"}));
    EXPECT_EQ(problem->Studies.count(), 1);
    EXPECT_TRUE(problem->bChanged);
    EXPECT_TRUE(rec.shown.empty());

    // A study with no tree node: reported, and it stays.
    problem->Studies.item(1)->bTag = true;
    // False from the callback keeps the study and raises one message, which the recorder catches.
    ZapTaggedStudies([](const QString&) { return false; });
    EXPECT_EQ(problem->Studies.count(), 1);
    ASSERT_EQ(rec.shown.size(), 1u);
    EXPECT_TRUE(rec.shown[0].text.endsWith(u" [ZapTaggedStudies]"));
    setUi(nullptr);
}
