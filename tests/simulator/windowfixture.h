#pragma once
// The simulator's main window for tests: shown offscreen over a fresh state,
// with a hand-driven ticker, a fixed random number, and modal dialogs
// answered by a queued action.

#include "manualticker.h"
#include "millfixture.h"

#include "simulator/frmmain.h"
#include "simulator/runsequencer.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace mockmill::test {

// Runs `act` on the next modal dialog as soon as it shows.
inline void whenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(w);
            // A dialog the action left open fails the test instead of hanging it.
            QPointer<QWidget> left(w);
            QTimer::singleShot(30000, [left] {
                if (left && left->isVisible() && QApplication::activeModalWidget() == left) {
                    ADD_FAILURE() << "the dialog " << left->objectName().toStdString()
                                  << " stayed open";
                    left->close();
                }
            });
        }
    });
    poll->start(5);
}

// Clicks the named button of the next modal dialog.
inline void clickInModal(const char* button) {
    whenModal([button](QWidget* w) {
        auto* b = w->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    });
}

class WindowTest : public MillTest {
protected:
    void TearDown() override {
        w.reset();
        MillTest::TearDown();
    }

    frmMain& window(double r) {
        auto t = std::make_unique<ManualTicker>();
        ticker = t.get();
        LoadFactorNames();
        w = std::make_unique<frmMain>(constantRandom(r), std::move(t));
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return *w;
    }

    void clickSwitch(int n) {
        QTest::mouseClick(w->imgSwitch[static_cast<std::size_t>(n - 1)], Qt::LeftButton);
    }
    QString switches() const {
        QString s;
        for (int16_t v : mill().iSwitch)
            s += QString::number(v);
        return s;
    }
    QString pictures() const {
        QString s;
        for (auto* img : w->imgSwitch)
            s += QString::number(img->property("on").toInt());
        return s;
    }
    // One Go! run through the button, to its end.
    void go() {
        QTest::mouseClick(w->cmdStart, Qt::LeftButton);
        ticker->runOut();
    }
    bool menusEnabled() const {
        return w->mnuExit->isEnabled() && w->mnuSettings->isEnabled() &&
               w->mnuClassic->isEnabled() && w->mnuHelp->menuAction()->isEnabled();
    }

    std::unique_ptr<frmMain> w;
    ManualTicker* ticker = nullptr;
};

} // namespace mockmill::test
