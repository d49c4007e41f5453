// The shell: where the window comes back, the panes from the splitter
// setting, the menus that the settings switch, and the Device menu without
// the gauge library.

#include "windowfixture.h"
#include "platform/printpreview.h"

#include "frame/settings.h"
#include "mainwindow/placement.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>

namespace vx::test {
namespace {

using ShellTest = MainWindowTest;

TEST_F(ShellTest, StoredPlacementComesBackVisible) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int x, y, width, height;
        bool kept;
    } const cases[] = {
        {20, 20, 600, 400, true},
        {20, 20, 0, 0, false},
        {5000, 3000, 600, 400, false},
        {-2000, 20, 600, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Settings& s = settings();
        s.MainX = int16_t(c.x), s.MainY = int16_t(c.y);
        s.MainWidth = int16_t(c.width), s.MainHeight = int16_t(c.height);
        frmMain& m = window();
        const QRect g = m.geometry();
        if (c.kept) {
            EXPECT_EQ(g, QRect(c.x, c.y, c.width, c.height));
        } else {
            EXPECT_TRUE(g.intersects(screen));
            EXPECT_GE(g.top(), screen.top());
            EXPECT_GE(g.width(), MinPlacedWidth);
            EXPECT_GE(g.height(), MinPlacedHeight);
        }
        // The settings keep what they had until the window's own placement is stored at exit.
        EXPECT_EQ(s.MainX, c.x);
        EXPECT_EQ(s.MainWidth, c.width);
        EXPECT_EQ(s.MainHeight, c.height);
    }
}

TEST_F(ShellTest, MainStateTwoOpensMaximised) {
    settings().MainState = 2;
    frmMain& m = window();
    EXPECT_TRUE(m.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(ShellTest, PanesFollowTheSplitterSetting) {
    settings().SplitX = 3280;
    settings().TreeFontSize = 2;
    frmMain& m = window();
    m.resize(900, 600);
    QApplication::setActiveWindow(&m);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    const int dpi = m.logicalDpiX();
    const int onePixel = pixelsToTwips(1, dpi);
    EXPECT_NEAR(pixelsToTwips(m.sstv1->width(), dpi), 3248, onePixel);
    EXPECT_EQ(m.sstv1->font().pointSize(), 12);
    const QFont root = m.sstv1->node(QStringLiteral("P"))->font(0);
    EXPECT_TRUE(root.bold());
    EXPECT_EQ(root.pointSize(), 12);
    // The pane fills the rest, the three views in one rectangle.
    EXPECT_EQ(m.paneMain->x(), m.sstv1->width() + m.splitMain->handleWidth());
    EXPECT_EQ(m.picMain->geometry(), m.paneMain->rect());
    m.ShowGridView(QStringLiteral("Data"));
    EXPECT_EQ(m.grdMain->geometry(), m.paneMain->rect());
    m.ShowPrintPreview(QStringLiteral("Stats"));
    EXPECT_EQ(m.vP->geometry(), m.paneMain->rect());

    // Dragging the splitter stores where the pane now starts.
    const int moveTo = m.splitMain->handle(1)->x() + 60;
    QTest::mousePress(m.splitMain->handle(1), Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(m.splitMain->handle(1), QPoint(61, 10));
    QTest::mouseRelease(m.splitMain->handle(1), Qt::LeftButton, {}, QPoint(61, 10));
    EXPECT_NEAR(settings().SplitX, pixelsToTwips(moveTo, dpi) + 32, 2 * onePixel);

    // Neither side comes closer than 800 twips to the window's edge.
    QWidget* grip = m.splitMain->handle(1);
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(grip, QPoint(-grip->x() - 50, 10));
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(-grip->x() - 50, 10));
    EXPECT_GE(pixelsToTwips(m.sstv1->width(), dpi) + 32, 800 - onePixel);
}

TEST_F(ShellTest, SettingsSwitchTheMenus) {
    struct Case {
        const char* lastDevice;
        bool admin;
    } const cases[] = {{"", false}, {"COM1,9600,n,8,1", true}};
    for (const Case& c : cases) {
        settings().LastDevice = QString::fromLatin1(c.lastDevice);
        app().AdminMode = c.admin;
        frmMain& m = window();
        EXPECT_EQ(m.mnuDevStart->isEnabled(), *c.lastDevice != 0);
        EXPECT_FALSE(m.mnuDevStop->isEnabled());
        EXPECT_EQ(m.mnuAdmin->menuAction()->isVisible(), c.admin);
        EXPECT_FALSE(m.kvd); // no gauge library beside the tests
        EXPECT_EQ(m.property("helpContext").toInt(), 21);
        EXPECT_TRUE(m.toolButton(QStringLiteral("Open"))->toolTip() == QStringLiteral("Open file"));
    }
}

TEST_F(ShellTest, DeviceCommandsWithoutTheReaderSaySoAndSwitchTheirItems) {
    settings().LastDevice = QStringLiteral("COM1,9600,n,8,1");
    frmMain& m = window();
    ASSERT_FALSE(m.kvd);
    m.mnuDevStart->trigger();
    ASSERT_EQ(boxesShown(), 1);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Info);
    EXPECT_EQ(rec->shown[0].text, GetText(QStringLiteral("MNnokv")));
    EXPECT_TRUE(rec->shown[0].text.contains(QStringLiteral("not installed")));
    EXPECT_FALSE(m.mnuDevConfigure->isEnabled());
    EXPECT_FALSE(m.mnuDevStart->isEnabled());
    EXPECT_TRUE(m.mnuDevStop->isEnabled());
    m.mnuDevStop->trigger();
    EXPECT_EQ(boxesShown(), 1);
    EXPECT_TRUE(m.mnuDevConfigure->isEnabled());
    EXPECT_TRUE(m.mnuDevStart->isEnabled());
    EXPECT_FALSE(m.mnuDevStop->isEnabled());
    m.mnuDevConfigure->trigger();
    EXPECT_EQ(boxesShown(), 2);
    EXPECT_EQ(rec->shown[1].text, rec->shown[0].text);
    EXPECT_EQ(settings().LastDevice, QStringLiteral("COM1,9600,n,8,1"));
}

// Start-up's own writing follows the main window's first picture: handed
// over as start-up shows the window, it runs from the event loop once the
// window has painted; a window that is never painted has it run after a
// while, and with no window it runs at once.
TEST_F(ShellTest, StartUpWritingWaitsForTheFirstPicture) {
    installMainWindow();
    std::vector<std::string> steps;
    const auto handOver = [&](const char* what) {
        shellHooks().afterFirstPicture([&steps, what] { steps.push_back(what); });
    };
    handOver("without a window");
    EXPECT_EQ(steps, (std::vector<std::string>{"without a window"}));

    // Records the window's first picture.
    struct Painted final : QObject {
        std::vector<std::string>* steps = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !std::exchange(seen, true)) steps->push_back("painted");
            return false;
        }
        bool seen = false;
    };
    for (const bool painted : {true, false}) {
        SCOPED_TRACE(painted ? "painted" : "never painted");
        steps.clear();
        ASSERT_TRUE(shellHooks().showMainWindow());
        QPointer<frmMain> m = frmMain::instance();
        ASSERT_TRUE(m);
        Painted watch;
        watch.steps = &steps;
        m->installEventFilter(&watch);
        handOver("written");
        if (!painted) m->hide();
        EXPECT_TRUE(steps.empty());
        QDeadlineTimer deadline(20000);
        while (steps.size() < (painted ? 2u : 1u) && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(steps, painted ? (std::vector<std::string>{"painted", "written"})
                                 : (std::vector<std::string>{"written"}));
        m->removeEventFilter(&watch);
        m->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(m);
    }
}

} // namespace
} // namespace vx::test
