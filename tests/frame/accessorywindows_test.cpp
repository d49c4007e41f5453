// The accessory windows driven offscreen: the help window and F1, the About
// box's layout and system information, and the relaxation window's drawing.

#include "frame/appstate.h"
#include "frame/frmabout.h"
#include "frame/frmeegg.h"
#include "frame/frmhelp.h"
#include "frame/frmtest.h"
#include "frame/guishell.h"
#include "frame/shellhooks.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "support/recordingui.h"
#include "support/testpaths.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace vx {
namespace {

class AccessoryWindows : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        app().HelpFile = vx::test::builtFolder() + QStringLiteral("/help");
        rec = &test::installRecorder();
    }
    void TearDown() override {
        delete frmHelp::current();
        shellHooks() = ShellHooks{};
        setUi(nullptr);
        resetAppState();
    }
    test::RecordingUi* rec = nullptr;
};

TEST_F(AccessoryWindows, F1ShowsTheWindowsPageAndLinksAreFollowed) {
    installHelpKey();
    shellHooks().showHelp = frmHelp::ShowHelp;
    QWidget owner;
    owner.setProperty("helpContext", 46);
    auto* box = new QLineEdit(&owner);
    owner.show();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    frmHelp* help = frmHelp::current();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->txtPage->source().toLocalFile().endsWith(u"/46.html"));
    EXPECT_TRUE(help->windowTitle().endsWith(u"Preferences"));

    // The link at the foot of the page leads to the contents, Back returns.
    help->txtPage->setSource(QUrl(QStringLiteral("index.html")));
    EXPECT_TRUE(help->txtPage->source().toString().endsWith(u"index.html"));
    EXPECT_TRUE(help->txtPage->toPlainText().contains(u"Preferences"));
    ASSERT_TRUE(help->cmdBack->isEnabled());
    QTest::mouseClick(help->cmdBack, Qt::LeftButton);
    EXPECT_TRUE(help->txtPage->source().toString().endsWith(u"46.html"));

    // A second F1 reuses the window; a number without a page says so.
    frmHelp::ShowHelp(21);
    EXPECT_EQ(frmHelp::current(), help);
    EXPECT_TRUE(help->txtPage->source().toLocalFile().endsWith(u"/21.html"));
    frmHelp::ShowHelp(9999);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(u"9999"));
    EXPECT_TRUE(help->txtPage->source().toLocalFile().endsWith(u"/21.html"));
}

// F1 in a box opened over the help window shows the page over the box and
// leaves the help window, and the box with it, in place.
TEST_F(AccessoryWindows, HelpAskedFromABoxOverTheHelpWindowKeepsBoth) {
    frmHelp::ShowHelp(46);
    QPointer<frmHelp> first = frmHelp::current();
    ASSERT_TRUE(first);
    QPointer<QMessageBox> box = new QMessageBox(first);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    ASSERT_EQ(QApplication::activeModalWidget(), box.data());

    frmHelp::ShowHelp(21);
    ASSERT_TRUE(box);
    ASSERT_TRUE(first);
    EXPECT_TRUE(box->isVisible());
    frmHelp* over = frmHelp::current();
    ASSERT_TRUE(over);
    EXPECT_NE(over, first.data());
    EXPECT_EQ(over->parentWidget(), box.data());
    EXPECT_TRUE(over->txtPage->source().toLocalFile().endsWith(u"/21.html"));
    delete first.data();
    EXPECT_FALSE(box);
}

TEST_F(AccessoryWindows, TheAboutBoxFitsItsInformationLines) {
    const struct {
        std::array<const char*, 4> lines;
        int frameTop;
    } cases[] = {
        {{"", "", "", ""}, 1368},     // below the separator
        {{"", "", "x", ""}, 2160},    // below line 3; lines 1 and 2 stay as space
        {{"", "", "", " "}, 2400},    // a line of blanks is in use
        {{"a", "b", "c", "d"}, 2400}, // the design
    };
    int designHeight = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameTop);
        frmAbout about;
        if (!designHeight) designHeight = about.heightTwips();
        about.sInfo1 = QString::fromLatin1(c.lines[0]);
        about.sInfo2 = QString::fromLatin1(c.lines[1]);
        about.sInfo3 = QString::fromLatin1(c.lines[2]);
        about.sInfo4 = QString::fromLatin1(c.lines[3]);
        about.UpdateForm();
        EXPECT_EQ(about.frameTopTwips(), c.frameTop);
        EXPECT_EQ(about.heightTwips(), designHeight - (2400 - c.frameTop));
    }

    // A blank version hides the version and its label.
    frmAbout about;
    about.sVersion = QStringLiteral("  ");
    about.UpdateForm();
    EXPECT_TRUE(about.txtVersion->isHidden());
    EXPECT_TRUE(about.lblRelease->isHidden());
}

TEST_F(AccessoryWindows, TheAboutBoxOpensCreditsAndSystemInformationOnlyAsAsked) {
    frmAbout about;
    about.show();
    about.sWorkers = QStringLiteral("   ");
    for (auto mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
        QTest::mouseClick(about.Picture1, Qt::LeftButton, mods);
    QTest::mouseClick(about.Picture1, Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(rec->shown.empty());
    QTest::mouseClick(about.Picture1, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].title.endsWith(u"Development Team"));
    EXPECT_FALSE(rec->shown[0].text.trimmed().isEmpty()); // the built-in credits

    // No tool on the PATH: the plain message.
    rec->shown.clear();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    qputenv("PATH", path);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_EQ(rec->shown[0].kind, BoxKind::Plain);
    EXPECT_EQ(rec->shown[0].text, u"System Information Is Unavailable At This Time");
}

TEST_F(AccessoryWindows, TheAboutBoxStaysOnTheScreenWhereItFits) {
    const QRect screen(0, 0, 1000, 800);
    const QSize box(400, 300);
    EXPECT_EQ(frmAbout::PlaceOver({100, 100, 600, 500}, box, screen), QPoint(200, 200));
    EXPECT_EQ(frmAbout::PlaceOver({900, 100, 400, 300}, box, screen), QPoint(600, 100));
    EXPECT_EQ(frmAbout::PlaceOver({-300, 600, 200, 300}, box, screen), QPoint(0, 500));
    // Larger than the screen on an axis: centred there.
    EXPECT_EQ(frmAbout::PlaceOver({0, 0, 400, 300}, {1200, 300}, screen), QPoint(-400, 0));
}

TEST_F(AccessoryWindows, TheRelaxationWindowDrawsFromATimerAndStopsOnEveryWayOut) {
    frmEEgg fun;
    fun.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fun.drawing(); }, 2000));
    // Go with a rule of its own: the picture starts afresh from row 0.
    fun.txtRule->setText(QStringLiteral("0000000000"));
    QTest::mouseClick(fun.cmdGo, Qt::LeftButton);
    EXPECT_TRUE(fun.drawing());
    EXPECT_EQ(fun.running(), 1);
    fun.finishPicture();
    const QImage& pic = fun.picture();
    // Only the red seed of row 0 is left: every later row is black inside.
    EXPECT_EQ(pic.pixelColor(pic.width() / 2, 0), QColor(255, 0, 0));
    EXPECT_EQ(pic.pixelColor(pic.width() / 2, pic.height() / 2), QColor(0, 0, 0));

    // The user's turn stops the drawing between rows and clears the rule.
    QTest::mouseClick(fun.cmdGo, Qt::LeftButton);
    QTest::mouseClick(fun.cmdUser, Qt::LeftButton);
    EXPECT_FALSE(fun.drawing());
    EXPECT_EQ(fun.running(), 0);
    EXPECT_TRUE(fun.txtRule->text().isEmpty());

    // I'm done closes while drawing, and nothing draws on afterwards.
    fun.txtRule->setText(QStringLiteral("0303132022"));
    QTest::mouseClick(fun.cmdGo, Qt::LeftButton);
    QTest::mouseClick(fun.cmdExit, Qt::LeftButton);
    EXPECT_FALSE(fun.isVisible());
    EXPECT_FALSE(fun.drawing());
    EXPECT_FALSE(fun.tmr1->isActive());
}

TEST_F(AccessoryWindows, TheTestPanelCallsTheTablesWithWhatIsTyped) {
    paths::setProgramFolder(vx::test::builtFolder());
    frmTest panel;
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // Nothing lies over a button where the user clicks it.
    for (QPushButton* b : panel.findChildren<QPushButton*>()) {
        EXPECT_EQ(panel.childAt(b->mapTo(&panel, b->rect().center())), b) << b->objectName().toStdString();
        EXPECT_EQ(panel.childAt(b->mapTo(&panel, QPoint(b->width() - 4, b->height() / 2))), b)
            << b->objectName().toStdString();
    }
    // Upper 10 % point of F(1, 1): 39.86346 (R: qf(0.9, 1, 1)).
    panel.txtv1->setText(QStringLiteral("1"));
    panel.txtv2->setText(QStringLiteral("1"));
    QTest::mouseClick(panel.cmdF, Qt::LeftButton);
    const QString f = panel.lblF->text();
    EXPECT_NEAR(num::userNumber(f).value_or(0), 39.86346, 1e-3) << f.toStdString();

    // Ten shuffled numbers, each of 1 to 10 once.
    QTest::mouseClick(panel.cmdRandom, Qt::LeftButton);
    QStringList drawn = panel.lbl1210->text().split(QStringLiteral(", "));
    std::sort(drawn.begin(), drawn.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(drawn, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const auto r = num::userNumber(panel.lblRnd->text());
    EXPECT_TRUE(r && *r >= 0 && *r <= 1) << panel.lblRnd->text().toStdString();

    // A box that holds no number is reported; the result stays as it was.
    panel.txtv1->setText(QStringLiteral("abc"));
    QTest::mouseClick(panel.cmdF, Qt::LeftButton);
    ASSERT_EQ(rec->shown.size(), 1u);
    EXPECT_TRUE(rec->shown[0].text.contains(u"not a number"));
    EXPECT_EQ(panel.lblF->text(), f);
    paths::setProgramFolder({});
}

} // namespace
} // namespace vx
