// The replications dialog, the settings dialog and the About box.

#include "millfixture.h"

#include "simulator/frmabout.h"
#include "simulator/frmclassic.h"
#include "simulator/frmprefs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mockmill;
using namespace mockmill::test;

// The dialog's answer is iReps: accepting entry 8, "9  ", gives 9, and Escape gives 0.
TEST_F(MillTest, ClassicDialogOffersOneToNine) {
    frmClassic d;
    EXPECT_EQ(d.windowTitle(), "The Mockmill - Classic design");
    ASSERT_EQ(d.cmbReps->count(), 9);
    EXPECT_EQ(d.cmbReps->itemText(0), "1  ");
    EXPECT_EQ(d.cmbReps->itemText(8), "9  ");
    EXPECT_EQ(d.cmbReps->currentIndex(), 1);

    d.show();
    d.cmbReps->setCurrentIndex(8);
    QTest::mouseClick(d.cmdContinue, Qt::LeftButton);
    EXPECT_EQ(d.iReps, 9);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());

    // The same dialog is shown again with iReps still 9 from the first round, so the 0 below shows
    // that Escape clears the earlier answer.
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.iReps, 0);
}

TEST_F(MillTest, SettingsRefuseAnEmptyNameAndCancelKeepsEverything) {
    // A key that is present but empty loads as an empty name, while Factor1, which has no line
    // here, falls back to "Pressure".
    writeIni("[General]\nFactor3=\nFactor5=Extraordinarily long\n");
    LoadFactorNames();
    EXPECT_EQ(mill().sFactorName[2], "");
    // This is a copy, not a reference, so it still holds the loaded names when they are compared
    // after OK and after Cancel.
    const auto before = mill().sFactorName;

    frmPrefs d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "The Mockmill - Settings");
    EXPECT_EQ(d.txtFactor[0]->text(), "Pressure");
    // A long name from the file shows whole; typing stops at ten characters.
    EXPECT_EQ(d.txtFactor[4]->text(), "Extraordinarily long");
    d.txtFactor[0]->clear();
    QTest::keyClicks(d.txtFactor[0], "Temperature");
    EXPECT_EQ(d.txtFactor[0]->text(), "Temperatur");
    // Entry 0 stands for a random machine, so the index of each other entry is the machine's
    // number, up to 12.
    ASSERT_EQ(d.cmbMachine->count(), 13);
    EXPECT_EQ(d.cmbMachine->itemText(12), "12   ");
    EXPECT_EQ(d.cmbMachine->currentIndex(), 0);

    // Factor 3 is still empty: OK refuses and stores nothing.
    d.cmbMachine->setCurrentIndex(5);
    // Two edits are pending here, "Temperatur" for factor 1 and machine 5. The refused OK must
    // store neither, although both are valid by themselves.
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{"Every factor must have a name!"});
    EXPECT_EQ(messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(messages[0].title, "The Mockmill");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(mill().sFactorName, before);
    EXPECT_EQ(mill().iMachineSetting, 0);

    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(mill().sFactorName, before);
    EXPECT_EQ(mill().iMachineSetting, 0);
}

TEST_F(MillTest, SettingsStoreNamesAndMachine) {
    LoadFactorNames();
    // The count starts above zero so that the 0 at the end shows that storing a different machine
    // restarts it.
    mill().iGoCount = 5;
    frmPrefs d;
    d.show();
    // "Roll speed" already fills the ten characters the field takes, so it must be selected for
    // the typing to replace it.
    d.txtFactor[5]->selectAll();
    QTest::keyClicks(d.txtFactor[5], "Feed");
    d.cmbMachine->setCurrentIndex(12);
    QTest::keyClick(d.txtFactor[5], Qt::Key_Return); // OK is the default button
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(mill().sFactorName[5], "Feed");
    EXPECT_EQ(mill().iMachineSetting, 12);
    EXPECT_EQ(mill().iGoCount, 0);
}

TEST_F(MillTest, AboutBoxVersionAndCredits) {
    frmAbout d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), "About The Mockmill");
    EXPECT_EQ(d.lblVer->text(), "The Mockmill  Version 1.0.1");
    EXPECT_EQ(d.picIcon->toolTip(), "");
    // K alone must do nothing; only together with Alt does it bring up the credits. Both keys go
    // to the OK button, which has to stay unpressed, as the box is still visible afterwards.
    QTest::keyClick(d.cmdOK, Qt::Key_K);
    EXPECT_EQ(d.picIcon->toolTip(), "");
    QTest::keyClick(d.cmdOK, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(d.picIcon->toolTip(), frmAbout::creditsText());
    EXPECT_FALSE(d.picIcon->toolTip().isEmpty());
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());

    // A new box starts without the credits.
    frmAbout again;
    EXPECT_EQ(again.picIcon->toolTip(), "");
}
