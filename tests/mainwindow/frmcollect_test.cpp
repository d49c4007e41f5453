// The collection window walks a study's runs in run order across
// replications and stores what the user types on OK.

#include "datagridfixture.h"

#include "mainwindow/frmcollect.h"
#include "support/gridtexts.h"
#include "support/shippedtext.h"
#include "support/userlocale.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <bit>

using namespace vx;
using namespace vx::test;

namespace {

class CollectTest : public DataGridTest {
protected:
    void SetUp() override {
        DataGridTest::SetUp();
        // Three runs carried out in the order 2, 3, 1 in both replications.
        three = makeStudy({"f1", "f2"}, {"v1", "v2"}, {{1, 1}, {2, 1}, {1, 2}}, 2);
        three->sKey = QStringLiteral("s2");
        for (int k = 1; k <= 2; ++k) {
            three->SetSeq(1, k, 2);
            three->SetSeq(2, k, 3);
            three->SetSeq(3, k, 1);
        }
        app().ThisProblem()->Studies.add(three, three->sKey);
        app().CurStudy = three;
        show(GridGroupedByResponse);
        app().ThisProblem()->bChanged = false;
    }
    std::unique_ptr<frmCollect> open() {
        auto w = std::make_unique<frmCollect>(dg.get(), &host);
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }
    void enter(frmCollect& w, const QString& y, const QString& z) {
        w.grdResults->cancelEdit();
        w.grdResults->setText(1, 1, y);
        w.grdResults->setText(2, 1, z);
    }
    std::shared_ptr<Study> three;
};

} // namespace

TEST_F(CollectTest, WalksTheRunOrderAcrossReplicationsAndStoresOnOK) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Varidex for Windows - Data collection");
    EXPECT_EQ(w->grdResults->text(0, 0), "Response variable");
    EXPECT_EQ(w->grdResults->text(1, 0), "Yield");
    EXPECT_EQ(w->grdResults->text(2, 0), "Cost");
    ASSERT_EQ(w->lstSetup->count(), 2);
    EXPECT_EQ(w->lstSetup->item(0)->text(), "Temp = Hi"); // run 2
    // The main grid highlights the run due: run 2 replication 1 (row 3).
    EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(Cyan));

    const char* labels[] = {"2a", "3a", "1a", "2b", "3b", "1b", "2a"};
    const int runs[] = {2, 3, 1, 2, 3, 1};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(w->lblSeq->text(), labels[n]);
        enter(*w, QString::number(n + 1), QString::number(100 + n));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        const int rep = n < 3 ? 1 : 2;
        EXPECT_EQ(three->GetData(1, runs[n], rep), float(n + 1));
        EXPECT_EQ(three->GetData(2, runs[n], rep), float(100 + n));
    }
    EXPECT_EQ(w->lblSeq->text(), labels[6]);
    // Stored values are in the main grid and the document is marked.
    EXPECT_EQ(grid->text(2, 4), "6"); // run 1 replication 2 of Y
    EXPECT_TRUE(changed());
    // A run with stored values shows them again.
    EXPECT_EQ(w->grdResults->text(1, 1), "1");
    // The highlight moved on with the runs.
    EXPECT_EQ(grid->cellBackColor(2, 4), colorFromBgr(White));
    EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(Cyan));

    // Quit takes the highlight away.
    QTest::mouseClick(w->cmdQuit, Qt::LeftButton);
    EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(White));
}

// Long names show whole in the data grid of every layout and in the
// collection window: their columns widen.
TEST_F(CollectTest, LongNamesWidenTheirColumns) {
    app().ThisProblem()->Factors.item(QStringLiteral("f2"))->sAbbr.clear();
    app().ThisProblem()->Factors.item(QStringLiteral("f2"))->sName = QStringLiteral("Pressure setting");
    app().ThisProblem()->RespVars.item(QStringLiteral("v2"))->sAbbr.clear();
    app().ThisProblem()->RespVars.item(QStringLiteral("v2"))->sName = QStringLiteral("Surface roughness");
    three->SetData(1, 1, 1, 0.001462f);
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        show(mode);
        EXPECT_TRUE(cutTexts(*grid).isEmpty()) << cutTexts(*grid).join(u'\n').toStdString();
    }
    auto w = open();
    EXPECT_EQ(w->grdResults->text(0, 0), "Response variable");
    EXPECT_TRUE(cutTexts(*w->grdResults).isEmpty()) << cutTexts(*w->grdResults).join(u'\n').toStdString();
}

TEST_F(CollectTest, RefusedAndMissingEntries) {
    auto w = open();
    struct Case {
        QString y, z;
        int allowMissing;
        Answer answer;
        bool stored;
        QString box; // the text of the box shown, empty for none
    };
    const Case cases[] = {
        {"abc", "5", 1, Answer::Ok, false, shippedEnglish("COLerr1")},
        {"5", "abc", 1, Answer::Ok, false, shippedEnglish("COLerr1")},
        {"max", "5", 1, Answer::Ok, false, shippedEnglish("COLerr1")},
        {"1e12", "5", 1, Answer::Ok, false, shippedEnglish("COLerr1")},
        {"", "5", 0, Answer::No, false, shippedEnglish("COLmsg1")},
        {"", "5", 0, Answer::Yes, true, shippedEnglish("COLmsg1")},
        {"", "5", 1, Answer::Ok, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.y + "/" + c.z).toStdString());
        three->SetData(1, 2, 1, 42.0f);
        three->SetData(2, 2, 1, 43.0f);
        w->iCollectSeq = 0;
        w->iCollectRep = 1;
        settings().AllowMissing = int16_t(c.allowMissing);
        rec->shown.clear();
        rec->answers = {c.answer};
        enter(*w, c.y, c.z);
        w->cmdOK_Click();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(rec->shown.empty());
        } else {
            ASSERT_EQ(rec->shown.size(), 1u);
            EXPECT_EQ(rec->shown[0].text, c.box);
        }
        EXPECT_EQ(three->GetData(1, 2, 1), c.stored ? MissingValue : 42.0f);
        EXPECT_EQ(three->GetData(2, 2, 1), c.stored ? 5.0f : 43.0f);
    }
}

TEST_F(CollectTest, LockedStudiesAndTheChangedFlag) {
    {
        // Quit without an edit leaves the flag alone; the close box quits too.
        auto w = open();
        w->close();
        EXPECT_FALSE(changed());
        EXPECT_EQ(grid->cellBackColor(3, 3), colorFromBgr(White));
    }
    three->LockMe();
    show(GridGroupedByResponse);
    auto w = open();
    EXPECT_FALSE(w->grdResults->isEditable());
    enter(*w, "7", "8");
    w->cmdOK_Click();
    EXPECT_EQ(three->GetData(1, 2, 1), MissingValue);
    EXPECT_EQ(w->lblSeq->text(), "3a"); // OK only moves on
    EXPECT_FALSE(changed());
}

TEST_F(CollectTest, OneReplicationShowsTheBareRunNumber) {
    three->iReps = 1;
    three->SetDataArray();
    show(GridGroupedByResponse);
    auto w = open();
    EXPECT_EQ(w->lblSeq->text(), "1");
    three->iReps = 30;
    three->SetDataArray();
    w->iCollectSeq = 3;
    w->iCollectRep = 26;
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(w->lblSeq->text(), "1{"); // the character after "z"
}

// A run's stored values show whole and, left as they are, stay the same
// singles on OK; a small one shows its figures, and one the user changes is
// the single nearest to what was typed, as the data grid stores it.
TEST_F(CollectTest, ValuesLeftAsShownAreStoredBitForBit) {
    const float awkward = 123456.789f, small = -9.87654e-6f;
    three->SetData(1, 2, 1, awkward); // run 2 is due first
    three->SetData(2, 2, 1, small);
    three->SetData(1, 2, 2, 5000006.5f); // due after the first replication
    auto w = open();
    EXPECT_EQ(w->grdResults->text(1, 1), shownNumber("123456.79"));
    EXPECT_EQ(w->grdResults->text(2, 1), shownNumber("-9.87654E-06"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(std::bit_cast<uint32_t>(three->GetData(1, 2, 1)), std::bit_cast<uint32_t>(awkward));
    EXPECT_EQ(std::bit_cast<uint32_t>(three->GetData(2, 2, 1)), std::bit_cast<uint32_t>(small));

    three->SetData(1, 3, 1, awkward); // run 3 is next
    w->grdResults->cancelEdit();
    w->grdResults->setText(1, 1, shownNumber("123456.8"));
    w->grdResults->setText(2, 1, shownNumber("2.5E-06"));
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    EXPECT_EQ(three->GetData(1, 3, 1), 123456.8f);
    EXPECT_EQ(three->GetData(2, 3, 1), 2.5e-6f);

    // Typed: the nearest single, 123456.7890625 and 16777216.
    enter(*w, shownNumber("123456.789"), "16777217");
    QTest::mouseClick(w->cmdOK, Qt::LeftButton); // run 1
    EXPECT_EQ(std::bit_cast<uint32_t>(three->GetData(1, 1, 1)), std::bit_cast<uint32_t>(awkward));
    EXPECT_EQ(three->GetData(2, 1, 1), 16777216.0f);
    EXPECT_EQ(w->lblSeq->text(), "2b");
    EXPECT_EQ(w->grdResults->text(1, 1), shownNumber("5000006.5"));
}
