// Deleting and locking items through the tree's pop-ups, the Tools menu's
// enabling, and the colours the main window re-applies after the
// preferences.

#include "windowfixture.h"

#include "mainwindow/frmprefs.h"
#include "model/studyfixture.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "support/dialogdriver.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace vx::test {
namespace {

class ItemDeleteTest : public MainWindowTest {
protected:
    // Factors f1, f2, response variables v1, v2 and studies s1 (f1, v1) and
    // s2 (f1, f2, v2), each with two runs.
    frmMain& withDocument() {
        frmMain& m = window();
        Problem& p = *app().ThisProblem();
        addFactor(QStringLiteral("f1"), QStringLiteral("Temp"), {"10", "20"});
        addFactor(QStringLiteral("f2"), QStringLiteral("Speed"), {"1", "2"});
        addRespVar(QStringLiteral("v1"), QStringLiteral("Yield"));
        addRespVar(QStringLiteral("v2"), QStringLiteral("Loss"));
        auto s1 = makeStudy({"f1"}, {"v1"}, {{1}, {2}});
        s1->sName = QStringLiteral("First");
        p.Studies.add(s1, s1->sKey);
        auto s2 = makeStudy({"f1", "f2"}, {"v2"}, {{1, 1}, {2, 2}});
        s2->sKey = QStringLiteral("s2");
        s2->sName = QStringLiteral("Second");
        p.Studies.add(s2, s2->sKey);
        p.bChanged = false;
        m.ProblemToTree();
        return m;
    }
    void popup(const QString& key, QAction* command) {
        click(key, Qt::RightButton);
        for (QMenu* menu : {w->mnuPopup1, w->mnuPopup2, w->mnuPopUp3, w->mnuPopUp4, w->mnuPopUp5}) menu->hide();
        command->trigger();
    }
    QString selectedKey() const { return KeyTree::nodeKey(w->sstv1->currentItem()); }
};

TEST_F(ItemDeleteTest, AFactorUsedByTwoStudiesGoesWithThemOnYes) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();

    // No: nothing changes, the folder is selected.
    rec->answers.push_back(Answer::No);
    popup(QStringLiteral("f1"), m.mnuPopDelete);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::WarnYesNo);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNmsgd")));
    EXPECT_EQ(p.Factors.count(), 2);
    EXPECT_EQ(p.Studies.count(), 2);
    EXPECT_FALSE(p.bChanged);
    EXPECT_EQ(selectedKey(), u"F");

    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("f1"), m.mnuPopDelete);
    EXPECT_EQ(p.Factors.count(), 1);
    EXPECT_EQ(p.Studies.count(), 0);
    for (const char* k : {"f1", "s1", "s2"}) EXPECT_FALSE(m.sstv1->contains(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(p.bChanged);
    EXPECT_EQ(selectedKey(), u"F");

    // A factor no study uses: the plain question.
    rec->shown.clear();
    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("f2"), m.mnuPopDelete);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::YesNo);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNmsge")));
    EXPECT_EQ(p.Factors.count(), 0);
}

// The studies go before the factor: when one of them cannot be removed, the
// factor stays, so that no study is left naming a factor that is gone.
TEST_F(ItemDeleteTest, AFactorStaysWhileAStudyThatUsesItRemains) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    m.sstv1->removeNode(QStringLiteral("s2")); // its removal will fail
    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("f1"), m.mnuPopDelete);
    ASSERT_TRUE(p.Studies.find(QStringLiteral("s2")));
    EXPECT_TRUE(p.Factors.find(QStringLiteral("f1")));
    EXPECT_TRUE(m.sstv1->contains(QStringLiteral("f1")));
}

TEST_F(ItemDeleteTest, AResponseVariableOnlyALockedStudyRecordsLeavesTheStudy) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    p.Studies.item(QStringLiteral("s2"))->LockMe();
    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("v2"), m.mnuPopDelete);
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNmsgg")));
    EXPECT_EQ(p.RespVars.count(), 1);
    EXPECT_EQ(p.Studies.count(), 2);
    EXPECT_TRUE(m.sstv1->contains(QStringLiteral("s2")));
    EXPECT_EQ(selectedKey(), u"V");

    // The unlocked study that records v1 goes with it.
    rec->shown.clear();
    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("v1"), m.mnuPopDelete);
    EXPECT_EQ(rec->shown.at(0).text, GetText(QStringLiteral("MNmsgf")));
    EXPECT_EQ(p.RespVars.count(), 0);
    EXPECT_EQ(p.Studies.count(), 1);
    EXPECT_FALSE(m.sstv1->contains(QStringLiteral("s1")));
}

TEST_F(ItemDeleteTest, AStudyIsDeletedAfterOneQuestion) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    rec->answers.push_back(Answer::No);
    popup(QStringLiteral("s1"), m.mnuPopDelete3);
    EXPECT_EQ(p.Studies.count(), 2);
    EXPECT_EQ(selectedKey(), u"S");
    rec->answers.push_back(Answer::Yes);
    popup(QStringLiteral("s1"), m.mnuPopDelete3);
    EXPECT_EQ(rec->shown.at(1).text, GetText(QStringLiteral("MNmsgh")));
    EXPECT_EQ(p.Studies.count(), 1);
    EXPECT_FALSE(m.sstv1->contains(QStringLiteral("s1")));
    EXPECT_TRUE(p.bChanged);
}

TEST_F(ItemDeleteTest, LockingAsksTwiceWithMissingDataAndOnceWithout) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    const auto s1 = p.Studies.item(QStringLiteral("s1"));
    const auto s2 = p.Studies.item(QStringLiteral("s2"));
    s2->SetData(1, 1, 1, 5.0f);
    s2->SetData(1, 2, 1, 6.0f);
    ASSERT_TRUE(s2->IsArrayFull());

    const struct {
        const char* study;
        std::vector<Answer> answers;
        int questions;
        bool locked;
    } cases[] = {
        {"s1", {Answer::No}, 1, false},
        {"s1", {Answer::Yes, Answer::No}, 2, false},
        {"s1", {Answer::Yes, Answer::Yes}, 2, true},
        {"s2", {Answer::Yes}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.study) + " " + std::to_string(c.answers.size()));
        rec->shown.clear();
        rec->answers.assign(c.answers.begin(), c.answers.end());
        popup(QString::fromLatin1(c.study), m.mnuPopLock);
        ASSERT_EQ(boxesShown(), c.questions);
        EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNmsgb")));
        if (c.questions == 2) {
            EXPECT_EQ(rec->shown[1].text, GetText(QStringLiteral("MNmsgc")));
        }
        EXPECT_EQ(p.Studies.item(QString::fromLatin1(c.study))->isLocked(), c.locked);
    }
    EXPECT_TRUE(s1->isLocked());
    EXPECT_EQ(s1->MyFactors.count(), 1);
}

TEST_F(ItemDeleteTest, ALockThatMissesADefinitionSaysWhichAndChangesNothing) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    // A study that names a factor the problem no longer has.
    p.Factors.remove(QStringLiteral("f2"));
    const auto s2 = p.Studies.item(QStringLiteral("s2"));
    click(QStringLiteral("s2"), Qt::RightButton);
    w->mnuPopUp3->hide();
    rec->shown.clear(); // the study's sheet has said what it cannot show
    rec->answers = {Answer::Yes, Answer::Yes};
    m.mnuPopLock->trigger();
    ASSERT_EQ(boxesShown(), 3);
    EXPECT_EQ(rec->shown[2].kind, BoxKind::Error);
    EXPECT_TRUE(rec->shown[2].text.contains(u"f2"));
    EXPECT_FALSE(s2->isLocked());
    EXPECT_EQ(s2->MyFactors.count(), 0);
    EXPECT_FALSE(p.bChanged);
}

TEST_F(ItemDeleteTest, TheToolsMenuOffersWhatTheSelectedStudyAllows) {
    frmMain& m = withDocument();
    Problem& p = *app().ThisProblem();
    auto s3 = makeStudy({"f1"}, {"v1"}, {});
    s3->sKey = QStringLiteral("s3");
    p.Studies.add(s3, s3->sKey);
    p.Studies.item(QStringLiteral("s2"))->SetData(1, 1, 1, 4.0f);
    m.ProblemToTree();

    const struct {
        const char* node;
        bool lock, runCheck, rankOrder;
    } cases[] = {
        {"F", false, false, false},
        {"s3", true, false, false},  // no design
        {"s1", true, true, false},   // a design, no data
        {"s2", true, true, true},    // some data
    };
    auto toolsOpen = [&] {
        emit m.mnuTools->aboutToShow();
        return std::array<bool, 3>{m.mnuLockStudy->isEnabled(), m.mnuRunCheck->isEnabled(),
                                   m.mnuRankOrder->isEnabled()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        click(QString::fromLatin1(c.node));
        EXPECT_EQ(toolsOpen(), (std::array<bool, 3>{c.lock, c.runCheck, c.rankOrder}));
        for (QAction* a : {m.mnuNewF, m.mnuNewRV, m.mnuNewS, m.mnuToolsPrefs}) EXPECT_TRUE(a->isEnabled());
    }
    p.Studies.item(QStringLiteral("s2"))->LockMe();
    m.ProblemToTree();
    click(QStringLiteral("s2"));
    EXPECT_FALSE(toolsOpen()[0]);
}

TEST_F(ItemDeleteTest, ASwatchPickedThenOKRecoloursPaneAndGrid) {
    frmMain& m = window();
    const QColor picked(12, 34, 56);
    shellHooks().askColour = [picked](const QColor&) { return picked; };
    const QColor pane = m.picMain->backColor();
    ASSERT_NE(pane, picked);

    // Cancel after a change: the flag is raised, the colours follow the settings.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        auto shown = whenShown<frmPrefs>([ok](frmPrefs& d) {
            d.tabPrefs->setCurrentIndex(3);
            QLabel* swatch = d.lblCGb[0]; // the data window
            QTest::mouseClick(swatch, Qt::LeftButton, {}, swatch->rect().center());
            QTest::mouseClick(ok ? d.cmdOK : d.cmdCancel, Qt::LeftButton);
        });
        m.mnuToolsPrefs->trigger();
        ASSERT_TRUE(*shown);
        EXPECT_TRUE(app().PrefsChanged);
        EXPECT_EQ(m.picMain->backColor(), colorFromBgr(settings().DataWindow));
        EXPECT_EQ(m.grdMain->color(GridColor::Back), colorFromBgr(settings().DataGrid));
        EXPECT_EQ(m.picMain->backColor(), ok ? picked : pane);
    }
}

} // namespace
} // namespace vx::test
