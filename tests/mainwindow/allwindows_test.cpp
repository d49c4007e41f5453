// Every registered window, opened as the user opens it over the main
// window: on a 1024 x 768 screen and on a 1366 x 768 screen beside it (the
// suite runs on those two screens, see CMakeLists.txt), the whole window
// with its OK and Cancel buttons inside the screen wherever the main window
// stands; and every control the user can reach has a name that a screen
// reader announces.

#include "frame/formhelpers.h"
#include "frame/helppages.h"
#include "frame/windowregistry.h"
#include "mainwindow/windowfixture.h"
#include "mainwindow/windowlist.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

namespace vx::test {
namespace {

const QRect SmallScreen(0, 0, 1024, 768);
const QRect WideScreen(1024, 0, 1366, 768);

class AllWindowsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterProgramWindows();
        InstallDialogPlacement();
    }

    // The registered windows but the main window's copy, each as it opens.
    template <class Check> void forEachWindow(Check check) {
        for (const QString& name : RegisteredWindows()) {
            if (name == u"frmMain") continue;
            // Opened from the main window, as the user opens it.
            if (frmMain* m = frmMain::instance()) {
                QApplication::setActiveWindow(m);
                EXPECT_TRUE(QTest::qWaitForWindowActive(m));
            }
            std::unique_ptr<QWidget> form;
            try {
                form = CreateWindow(name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name.toStdString() << ": " << e.what();
                continue;
            }
            if (!form) continue;
            form->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get())) << name.toStdString();
            check(name, *form);
            form->hide();
        }
    }
};

// The screens are those the suite asked for, so a pass means something.
TEST_F(AllWindowsTest, TheSuiteRunsOnASmallAndAWideScreen) {
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->geometry();
    EXPECT_EQ(screens, (QList<QRect>{SmallScreen, WideScreen}));
}

bool inside(const QRect& area, const QRect& r) {
    return area.contains(r.topLeft()) && area.contains(r.bottomRight());
}

TEST_F(AllWindowsTest, EveryWindowOpensWholeOnTheScreenOfTheMainWindow) {
    frmMain& m = window();
    struct Place {
        const char* what;
        QRect screen;
        QRect main; // the main window's frame
    };
    const Place places[] = {
        {"filling the small screen", SmallScreen, SmallScreen.adjusted(0, 0, -4, -28)},
        {"filling the wide screen", WideScreen, WideScreen.adjusted(0, 0, -4, -28)},
        {"small, in the small screen's lower right corner", SmallScreen, QRect(760, 560, 260, 200)},
        {"small, in the wide screen's upper left corner", WideScreen, QRect(1024, 0, 300, 200)},
        {"half off the wide screen's foot", WideScreen, QRect(1500, 400, 800, 600)},
    };
    for (const Place& p : places) {
        m.showNormal();
        m.setGeometry(p.main);
        m.move(p.main.topLeft());
        QApplication::setActiveWindow(&m);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
        ASSERT_TRUE(p.screen.contains(m.frameGeometry().center()))
            << p.what << ": " << m.frameGeometry().x() << ',' << m.frameGeometry().y() << ' ' << m.width() << 'x'
            << m.height();
        forEachWindow([&](const QString& name, QWidget& form) {
            const std::string where = name.toStdString() + ", main window " + p.what;
            EXPECT_TRUE(inside(p.screen, form.frameGeometry()))
                << where << ": " << form.frameGeometry().x() << ',' << form.frameGeometry().y() << ' '
                << form.frameGeometry().width() << 'x' << form.frameGeometry().height();
            for (const char* button : {"cmdOK", "cmdCancel"}) {
                auto* b = form.findChild<QAbstractButton*>(QString::fromLatin1(button));
                if (!b || !b->isVisibleTo(&form)) continue;
                const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_TRUE(inside(p.screen, r)) << where << ": " << button << " at " << r.x() << ',' << r.y();
                EXPECT_TRUE(inside(form.geometry(), r)) << where << ": " << button << " cut off";
            }
        });
    }
}

// A control the user can reach: one that takes the focus or a click, shown
// in its window (also while it is disabled: it is announced as such).
bool reachable(const QWidget& w, const QWidget& form) {
    if (!w.isVisibleTo(&form)) return false;
    return qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractSlider*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
           qobject_cast<const QTextEdit*>(&w) || qobject_cast<const QPlainTextEdit*>(&w);
}

// The name a screen reader announces, when it says something: dots alone
// say nothing.
bool named(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    const QString name = a ? a->text(QAccessible::Name) : QString();
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

TEST_F(AllWindowsTest, EveryControlTheUserCanReachHasAName) {
    window();
    QStringList unnamed;
    forEachWindow([&](const QString& name, QWidget& form) {
        for (QWidget* w : form.findChildren<QWidget*>()) {
            // The editor inside a combo box or spin box is named by its box.
            if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            // The scroll bars of a view are named by the style.
            if (qobject_cast<QAbstractSlider*>(w) && w->parentWidget() &&
                w->parentWidget()->inherits("QAbstractScrollArea"))
                continue;
            if (w->parentWidget() && w->parentWidget()->parentWidget() &&
                w->parentWidget()->parentWidget()->inherits("QAbstractScrollArea") &&
                qobject_cast<QAbstractSlider*>(w))
                continue;
            if (!reachable(*w, form) || named(w)) continue;
            unnamed << name + u'.' + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                  : w->objectName());
        }
    });
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
}

// F1 in a window opens the page that explains it, not the main window's.
TEST_F(AllWindowsTest, F1OpensThePageOfTheWindow) {
    window();
    app().HelpFile = vx::test::builtFolder() + QStringLiteral("/help");
    int asked = -1;
    shellHooks().showHelp = [&](int context) { asked = context; };
    const struct {
        const char* window;
        const char* title;
    } cases[] = {
        {"frmXform", "Transforming a response variable"},
        {"frmNonLin", "Non-linearity test"},
        {"frmGetCPs", "Adding centre points"},
        {"frmGetAxial", "Adding axial points"},
        {"frmSetSeq", "Run order and rank order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<QWidget> form = CreateWindow(QString::fromLatin1(c.window));
        ASSERT_TRUE(form);
        form->show();
        asked = -1;
        QTest::keyClick(form.get(), Qt::Key_F1);
        QFile page(HelpPagePath(asked));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << asked;
        EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(QStringLiteral("<title>%1</title>").arg(QString::fromUtf8(c.title))))
            << asked;
    }
}

} // namespace
} // namespace vx::test
