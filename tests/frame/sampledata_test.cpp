// The sample documents: installed where the user finds them without
// replacing the user's own, and each one a sound document that opens
// without a message.

#include "designs/modcontests.h"
#include "frame/appstate.h"
#include "frame/sampledata.h"
#include "model/problem.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace {

QString shipped() {
    return vx::test::builtFile(QString::fromLatin1(SampleFolderName));
}

TEST(SampleDocuments, InstalledWhereAbsentAndNeverOverTheUsersOwn) {
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    const QString mine = QDir(target.path()).filePath(QStringLiteral("Catalyst.VRQ"));
    {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own");
    }
    EXPECT_EQ(InstallSampleDocuments(shipped(), target.path()), 2);
    EXPECT_EQ(InstallSampleDocuments(shipped(), target.path()), 0);
    QFile f(mine);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the user's own"));
    EXPECT_TRUE(QFileInfo(QDir(target.path()).filePath(QStringLiteral("Blocked.VRQ"))).isWritable());
    // Nothing shipped: nothing happens.
    EXPECT_EQ(InstallSampleDocuments(QDir(target.path()).filePath(QStringLiteral("none")), target.path()), 0);
    EXPECT_EQ(InstallSampleDocuments({}, target.path()), 0);
}

// Every pair of main-effect and interaction contrasts of a design is orthogonal.
bool orthogonal(const Study& s) {
    for (int i = 1; i <= s.Contrasts.count(); ++i)
        for (int j = i + 1; j <= s.Contrasts.count(); ++j)
            if (!IsOrthogonal(*s.Contrasts.item(i), *s.Contrasts.item(j))) return false;
    return true;
}

class ShippedSample : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        rec = &vx::test::installRecorder();
    }
    void TearDown() override { setUi(nullptr); }
    const Study& load(const char* name) {
        auto p = std::make_shared<Problem>();
        app().setThisProblem(p);
        EXPECT_TRUE(p->Load(QDir(shipped()).filePath(QString::fromLatin1(name)))) << name;
        EXPECT_TRUE(rec->shown.empty()) << name;
        EXPECT_EQ(p->Studies.count(), 1);
        const Study& s = *p->Studies.item(1);
        EXPECT_TRUE(s.IsArrayFull()) << name;
        EXPECT_EQ(s.dataArray().runCount(), s.iNumRuns);
        EXPECT_EQ(s.dataArray().repCount(), s.iReps);
        return s;
    }
    vx::test::RecordingUi* rec = nullptr;
};

TEST_F(ShippedSample, ReplicatedTwoLevelScreening) {
    const Study& s = load("Screening.VRQ");
    EXPECT_EQ(s.Factors.count(), 4);
    EXPECT_EQ(s.iNumRuns, 8);
    EXPECT_EQ(s.iReps, 2);
    EXPECT_EQ(s.iDesFlag, DesFactorial | DesReflectable | DesTwoLevel);
    EXPECT_EQ(s.Contrasts.count(), 7);
    EXPECT_EQ(s.Contrasts.item(4)->sAliases, QStringLiteral("ABC"));
    EXPECT_EQ(s.Contrasts.item(5)->sName + u'=' + s.Contrasts.item(5)->sAliases, QStringLiteral("AB=CD"));
    EXPECT_TRUE(orthogonal(s));
}

TEST_F(ShippedSample, StudyWithAThreeLevelFactor) {
    const Study& s = load("Catalyst.VRQ");
    EXPECT_EQ(s.GetNumLevels(1), 3);
    EXPECT_EQ(s.iNumRuns, 6);
    QStringList names;
    for (const auto& c : s.Contrasts) names << c->sName;
    EXPECT_EQ(names, (QStringList{"A", "B", "C", "AC", "BC"}));
    EXPECT_TRUE(orthogonal(s));
}

TEST_F(ShippedSample, BlockedStudy) {
    const Study& s = load("Blocked.VRQ");
    EXPECT_EQ(s.iDesFlag, DesBlocked);
    EXPECT_EQ(s.iReps, 1);
    ASSERT_EQ(s.Factors.count(), 2);
    EXPECT_TRUE(s.GetPFactorFlag(s.GetFactorKey(2)) & FactorNoise);
    EXPECT_EQ(s.iNumRuns, 12);
    EXPECT_EQ(s.GetTreatmentLevel(2, 2), 2); // the block turns fastest
}

} // namespace
