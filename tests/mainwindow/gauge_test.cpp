// The gauge end to end: the main window loads the gauge library built beside
// the program, the user configures a gauge on port 1 (a pseudo-terminal
// here), starts reading, and a line from the gauge lands in the focused data
// grid's editor. Stop, and releasing the reader with the window, close the port.

#include "support/testpaths.h"
#include "windowfixture.h"

#include "platform/flexgrid.h"
#include "platform/paths.h"
#include "support/ptypair.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace vx;
using namespace vx::test;

namespace {

// Accepts each message box that opens while it lives, keeping its text.
struct BoxCloser {
    QString said;
    QTimer poll;
    BoxCloser() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        poll.start(10);
    }
};

class GaugeReaderTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(pty.valid());
        // Port 1 of the gauge library is the pseudo-terminal.
        QDir().mkpath(paths::configFolder());
        QFile ini(paths::configFolder() + QStringLiteral("/kvComm.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Ports]\nPort1=" + pty.slavePath().toUtf8() + "\n");
        ini.close();
        // The library as the build puts it beside the program.
        paths::setProgramFolder(vx::test::builtFolder());
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        paths::setProgramFolder(QString());
        QFile::remove(paths::configFolder() + QStringLiteral("/kvComm.INI"));
    }

    PtyPair pty;
};

TEST_F(GaugeReaderTest, AReadingFromTheGaugeLandsInTheFocusedDataGrid) {
    app().DlgText = fixtureFile();
    frmMain& m = window();
    ASSERT_TRUE(m.kvd) << "the gauge library was not loaded from " << vx::test::builtFolder().toStdString();
    EXPECT_FALSE(m.mnuDevStart->isEnabled());

    bool configured = false;
    QTimer::singleShot(0, [&] {
        QWidget* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d && d->objectName() == QStringLiteral("frmKVdev"));
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("txtDevice"));
        ASSERT_TRUE(name);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Bench gauge"));
        d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        configured = true;
    });
    m.mnuDevConfigure->trigger();
    ASSERT_TRUE(configured);
    EXPECT_EQ(settings().LastDevice, QStringLiteral("Bench gauge|1|6|4|3|1|1|1|7|5"));
    EXPECT_TRUE(m.mnuDevStart->isEnabled());
    EXPECT_EQ(boxesShown(), 0);

    click(QStringLiteral("d1"));
    m.grdMain->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    m.grdMain->moveTo(2, 3);
    app().ThisProblem()->bChanged = false;

    m.mnuDevStart->trigger();
    EXPECT_TRUE(m.mnuDevStop->isEnabled());
    ASSERT_TRUE(pty.slaveOpen());
    ASSERT_TRUE(pty.write("ABCDEFG12.34mm\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.grdMain->editText() == QStringLiteral("12.34"); }, 5000))
        << m.grdMain->editText().toStdString();
    EXPECT_TRUE(app().ThisProblem()->bChanged);

    m.mnuDevStop->trigger();
    EXPECT_FALSE(pty.slaveOpen());

    // Releasing the reader (with the window) closes a port still reading.
    m.mnuDevStart->trigger();
    ASSERT_TRUE(pty.slaveOpen());
    w.reset();
    EXPECT_FALSE(pty.slaveOpen());
}

// The gauge's port goes away while reading: the reader closes it with a
// message, and the Device menu returns to idle.
TEST_F(GaugeReaderTest, APortLostWhileReadingReturnsTheMenuToIdle) {
    settings().LastDevice = QStringLiteral("Bench gauge|1|6|4|3|1|1|1|7|5");
    frmMain& m = window();
    ASSERT_TRUE(m.kvd);
    BoxCloser closer;
    m.mnuDevStart->trigger();
    ASSERT_TRUE(m.mnuDevStop->isEnabled());
    ASSERT_TRUE(pty.slaveOpen());
    pty.closeMaster();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m.mnuDevStop->isEnabled(); }, 10000));
    EXPECT_TRUE(closer.said.contains(QStringLiteral("The port was lost"))) << closer.said.toStdString();
    EXPECT_TRUE(m.mnuDevConfigure->isEnabled());
    EXPECT_TRUE(m.mnuDevStart->isEnabled());
}

// A port that does not open: the reader says so, and the Device menu stays
// idle rather than offering Stop for a reading that never began.
TEST_F(GaugeReaderTest, AStartWhosePortDoesNotOpenLeavesTheMenuIdle) {
    QFile ini(paths::configFolder() + QStringLiteral("/kvComm.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Ports]\nPort1=" + dir.filePath(QStringLiteral("no-such-tty")).toUtf8() + "\n");
    ini.close();
    settings().LastDevice = QStringLiteral("Bench gauge|1|6|4|3|1|1|1|7|5");
    frmMain& m = window();
    ASSERT_TRUE(m.kvd);
    ASSERT_TRUE(m.mnuDevStart->isEnabled());

    BoxCloser closer;
    m.mnuDevStart->trigger();
    EXPECT_FALSE(closer.said.isEmpty());
    EXPECT_TRUE(m.mnuDevConfigure->isEnabled());
    EXPECT_TRUE(m.mnuDevStart->isEnabled());
    EXPECT_FALSE(m.mnuDevStop->isEnabled());
}

} // namespace
