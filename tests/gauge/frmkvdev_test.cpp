// The settings dialog, driven offscreen through its controls: the test
// button with a gauge on a pseudo-terminal, changes while a test runs, the
// mask grid, the device name, OK, Cancel and the close box.

#include "gauge/maskgrid.h"
#include "gaugefixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QWindow>

using namespace vx;
using namespace vx::kvcomm;
using namespace vx::test;

namespace {

const QString DefaultSettings = QStringLiteral("Unknown|1|6|4|3|1|1|1|7|5");

class DialogTest : public GaugeTest {
protected:
    // The centre of a column of the mask grid, in its viewport.
    static QPoint cellCentre(MaskGrid* g, int col) {
        return g->visualRect(g->model()->index(0, col)).center();
    }

    // Presses in one column, drags to another and lets go, as the user does.
    static void drag(MaskGrid* g, int from, int to) {
        QWidget* vp = g->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, cellCentre(g, from));
        const int step = from < to ? 1 : -1;
        for (int c = from + step; c != to + step; c += step)
            QTest::mouseMove(vp, cellCentre(g, c));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, cellCentre(g, to));
    }

    // The grid's cells as one text, blanks for empty cells.
    static QString gridText(MaskGrid* g) {
        QString s;
        for (int c = 0; c < g->columnCount(); ++c)
            s += g->cellText(c).isEmpty() ? QStringLiteral(" ") : g->cellText(c);
        return s;
    }

    // Chooses the entry below the current one of a combo box with the keyboard.
    static void keyDown(QComboBox* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
};

} // namespace

TEST_F(DialogTest, FilledFromTheState) {
    reader->Initialise(QStringLiteral("Scale|2|7|1|4|2|3|0|3|8"));
    const QString result = configure([&](frmKVdev& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Configure Data Device"));
        EXPECT_EQ(d.cboComPort->count(), 4);
        EXPECT_EQ(d.cboComPort->currentText(), QStringLiteral("2"));
        EXPECT_EQ(d.cboBaudRate->currentText(), QStringLiteral("19200"));
        EXPECT_EQ(d.cboParity->currentText(), QStringLiteral("None"));
        EXPECT_EQ(d.cboFlowControl->currentText(), QStringLiteral("RTS/CTS"));
        EXPECT_EQ(d.cboStopBits->currentText(), QStringLiteral("2"));
        EXPECT_EQ(d.cboDataBits->currentText(), QStringLiteral("8"));
        EXPECT_FALSE(d.chkRTS->isChecked());
        EXPECT_EQ(d.txtDevice->text(), QStringLiteral("Scale"));
        EXPECT_EQ(d.grdInputMask->selectedColumns(), std::make_pair(3, 10));
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("&Test"));
        EXPECT_FALSE(modMain().bSettingsChanged) << "filling is no change";
        d.cmdOk->click();
    });
    EXPECT_EQ(result, QString()) << "OK without a change";
}

TEST_F(DialogTest, TestShowsLinesAndABaudChangeReopensThePortStillTesting) {
    const QString result = configure([&](frmKVdev& d) {
        d.cmdTest->click();
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("Stop"));
        ASSERT_TRUE(d.portOpen());
        EXPECT_TRUE(pty.slaveOpen());
        EXPECT_EQ(modMain().iMode, ModeTest);
        EXPECT_EQ(d.com1->baudRate(), 9600);

        keyDown(d.cboBaudRate);
        EXPECT_EQ(d.cboBaudRate->currentText(), QStringLiteral("19200"));
        EXPECT_EQ(modMain().iBaud, 7);
        ASSERT_TRUE(d.portOpen());
        EXPECT_EQ(d.com1->baudRate(), 19200);
        EXPECT_EQ(modMain().iMode, ModeTest);
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("Stop"));

        // Still a test: the line shows in the grid and is no reading. A line
        // of 45 characters fills the 40 columns.
        const QByteArray line = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi";
        ASSERT_EQ(line.size(), 45);
        ASSERT_TRUE(pty.write(line + "\r\n"));
        ASSERT_TRUE(waitFor([&] { return !d.grdInputMask->cellText(0).isEmpty(); }));
        EXPECT_EQ(gridText(d.grdInputMask), QString::fromLatin1(line.left(40)));
        EXPECT_TRUE(readings.empty());
        // A shorter line replaces it whole; the mask selection stays.
        ASSERT_TRUE(pty.write("12.5\xb0\r"));
        ASSERT_TRUE(waitFor([&] { return d.grdInputMask->cellText(5).isEmpty(); }));
        EXPECT_EQ(gridText(d.grdInputMask).trimmed(), QStringLiteral("12.5\u00b0"));
        EXPECT_EQ(d.grdInputMask->selectedColumns(), std::make_pair(7, 11));

        d.cmdTest->click();
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("&Test"));
        EXPECT_FALSE(d.portOpen());
        d.cmdTest->click();
        EXPECT_TRUE(d.portOpen());
        d.cmdOk->click(); // ends the test
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(pty.slaveOpen());
    EXPECT_EQ(result, QStringLiteral("Unknown|1|7|4|3|1|1|1|7|5"));
    EXPECT_FALSE(modMain().bSettingsChanged);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DialogTest, ATestOnAPortThatWillNotOpenEndsAtOnce) {
    const QString result = configure([&](frmKVdev& d) {
        keyDown(d.cboComPort); // port 2 does not exist
        d.cmdTest->click();
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_FALSE(d.portOpen());
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("&Test"));
        // A port that opens, then a change to one that does not, during a test.
        QTest::keyClick(d.cboComPort, Qt::Key_Up);
        d.cmdTest->click();
        ASSERT_TRUE(d.portOpen());
        keyDown(d.cboComPort);
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(d.portOpen());
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("&Test"));
        d.cmdOk->click();
    });
    EXPECT_EQ(result, QStringLiteral("Unknown|2|6|4|3|1|1|1|7|5"));
}

TEST_F(DialogTest, DraggingOverTheGridSetsTheMaskUpTo16Columns) {
    const QString result = configure([&](frmKVdev& d) {
        d.resize(900, d.height()); // every column in view
        MaskGrid* g = d.grdInputMask;
        drag(g, 12, 7);
        EXPECT_EQ(modMain().iMaskStart, 7);
        EXPECT_EQ(modMain().iMaskLen, 6);
        EXPECT_TRUE(modMain().bSettingsChanged);

        // Longer drags keep where they began and stop at 16 columns.
        drag(g, 2, 30);
        EXPECT_EQ(modMain().iMaskStart, 2);
        EXPECT_EQ(modMain().iMaskLen, 16);
        EXPECT_EQ(g->selectedColumns(), std::make_pair(2, 17));
        drag(g, 39, 0);
        EXPECT_EQ(modMain().iMaskStart, 24);
        EXPECT_EQ(modMain().iMaskLen, 16);
        // Shift and the arrow keys, and Select All, are held to 16 as well.
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 20));
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(g, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(modMain().iMaskStart, 20);
        EXPECT_EQ(modMain().iMaskLen, 16);
        QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(modMain().iMaskLen, 16);
        // A single cell is a mask of one.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellCentre(g, 39));
        EXPECT_EQ(modMain().iMaskStart, 39);
        EXPECT_EQ(modMain().iMaskLen, 1);
        d.cmdOk->click();
    });
    EXPECT_EQ(result, QStringLiteral("Unknown|1|6|4|3|1|1|1|39|1"));
    // Whatever the user selects, the next start takes it as it stands.
    EXPECT_EQ(reader->Initialise(result), 0);
    EXPECT_EQ(DeviceSettings(modMain()), result);
}

TEST_F(DialogTest, CancelAfterAChangeAsksNoKeepsYesRestoresEverything) {
    reader->Initialise(QStringLiteral("Scale|2|7|1|4|2|3|0|0|8"));
    const QString result = configure([&](frmKVdev& d) {
        d.txtDevice->selectAll();
        QTest::keyClicks(d.txtDevice, QStringLiteral("Caliper"));
        keyDown(d.cboParity);
        d.chkRTS->click();
        d.resize(900, d.height());
        drag(d.grdInputMask, 5, 9);
        EXPECT_EQ(DeviceSettings(modMain()), QStringLiteral("Caliper|2|7|2|4|2|3|1|5|5"));

        answers = {false};
        d.cmdCancel->click();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, BoxKind::YesNoQuestion);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Do you wish to CANCEL your changes?"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtDevice->text(), QStringLiteral("Caliper"));
        EXPECT_EQ(modMain().sDeviceName, QStringLiteral("Caliper"));

        answers = {true};
        d.cmdCancel->click();
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, QString());
    EXPECT_EQ(DeviceSettings(modMain()), QStringLiteral("Scale|2|7|1|4|2|3|0|0|8"));
    EXPECT_FALSE(modMain().bSettingsChanged);
}

TEST_F(DialogTest, TheCloseBoxAndEscapeAreCancel) {
    // Without a change: a running test ends and the dialog closes unasked.
    QString result = configure([&](frmKVdev& d) {
        d.cmdTest->click();
        ASSERT_TRUE(d.portOpen());
        d.windowHandle()->close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.portOpen());
        EXPECT_EQ(d.cmdTest->text(), QStringLiteral("&Test"));
    });
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(boxes.empty());

    // After a change the close box asks; No keeps the dialog, Yes restores.
    result = configure([&](frmKVdev& d) {
        keyDown(d.cboStopBits);
        answers = {false};
        d.windowHandle()->close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(modMain().iStopBits, 2);
        answers = {true};
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(modMain().iStopBits, 1);
}

TEST_F(DialogTest, TheDeviceNameNeverTakesTheSeparator) {
    const QString result = configure([&](frmKVdev& d) {
        d.txtDevice->selectAll();
        QTest::keyClicks(d.txtDevice, QStringLiteral("Bore|gauge"));
        EXPECT_EQ(d.txtDevice->text(), QStringLiteral("Boregauge"));
        QApplication::clipboard()->setText(QStringLiteral(" 3|B"));
        d.txtDevice->paste();
        EXPECT_EQ(d.txtDevice->text(), QStringLiteral("Boregauge 3B"));
        EXPECT_EQ(d.txtDevice->cursorPosition(), 12);
        // Nor a line break, which would split the line of the settings file.
        QApplication::clipboard()->setText(QStringLiteral("\r\nX\tY"));
        d.txtDevice->paste();
        EXPECT_EQ(d.txtDevice->text(), QStringLiteral("Boregauge 3BXY"));
        d.cmdOk->click();
    });
    EXPECT_EQ(result, QStringLiteral("Boregauge 3BXY|1|6|4|3|1|1|1|7|5"));
}

TEST_F(DialogTest, OkAfterChangesPutBackByHandReturnsTheString) {
    reader->Initialise(QString());
    const QString result = configure([&](frmKVdev& d) {
        keyDown(d.cboFlowControl);
        QTest::keyClick(d.cboFlowControl, Qt::Key_Up);
        d.cmdOk->click();
    });
    EXPECT_EQ(result, DefaultSettings);
}

TEST_F(DialogTest, WhatCancelRestoresIsTakenWhenTheDialogShowsOnly) {
    const QString result = configure([&](frmKVdev& d) {
        keyDown(d.cboDataBits);
        // Another window takes the focus and gives it back, as a message box does.
        QDialog other;
        other.show();
        other.activateWindow();
        QApplication::processEvents();
        other.close();
        d.activateWindow();
        QApplication::processEvents();
        EXPECT_TRUE(modMain().bSettingsChanged);
        answers = {true};
        d.cmdCancel->click();
        EXPECT_EQ(boxes.size(), 1u) << "the change still counts";
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(result, QString());
    EXPECT_EQ(modMain().iDataBits, 3) << "the state before the dialog came back";

    // The next time it is shown, it starts from the state as it is then.
    const QString second = configure([&](frmKVdev& d) {
        EXPECT_EQ(d.cboDataBits->currentText(), QStringLiteral("7"));
        keyDown(d.cboDataBits);
        d.cmdOk->click();
    });
    EXPECT_EQ(second, QStringLiteral("Unknown|1|6|4|4|1|1|1|7|5"));
}
