#pragma once
// Driving modal dialogs in window tests: a dialog opened with exec() blocks
// the test until it closes, so what the user does in it is queued before it
// opens and runs as soon as it is the active modal window.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace vx::test {

namespace detail {
// Every watch's timer lives under one object, so that a test's end can end
// the watches it left (a dialog that never opened must not be caught by a
// later test's window).
inline QObject& watchHome() {
    static QObject home;
    return home;
}

struct DialogWatch {
    std::shared_ptr<bool> ran;
    QPointer<QTimer> timer;
};

template <class T> DialogWatch watchForDialog(std::function<void(T&)> act, int timeoutMs) {
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer(&watchHome());
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ran, waited, act, timeoutMs] {
        *waited += 10;
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            act(*dialog);
            return;
        }
        if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
    return {ran, timer};
}
} // namespace detail

// Runs `act` on the next modal dialog of type T once it is shown. The
// returned flag turns true when `act` has run. The watch ends after about
// timeoutMs of polling: for a dialog that must not open, use shownDuring.
template <class T> std::shared_ptr<bool> whenShown(std::function<void(T&)> act, int timeoutMs = 10000) {
    return detail::watchForDialog<T>(std::move(act), timeoutMs).ran;
}

// Whether a modal dialog of type T opened while `trigger` ran (`act` closes
// it). Dialogs open with exec() inside the command that shows them, so the
// answer is complete when the command returns, however slow the machine;
// the watch ends with it and cannot catch a later dialog.
template <class T>
bool shownDuring(std::function<void(T&)> act, const std::function<void()>& trigger) {
    detail::DialogWatch watch = detail::watchForDialog<T>(std::move(act), 1 << 30);
    trigger();
    if (watch.timer) {
        watch.timer->stop();
        watch.timer->deleteLater();
    }
    return *watch.ran;
}

// Ends every watch still waiting: called at the end of each window test.
inline void stopDialogWatches() {
    for (QTimer* t : detail::watchHome().findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        t->stop();
        delete t;
    }
}

// Runs what is already queued (zero-delay timers, posted events): what a
// handler deferred to "right after this event" has happened on return.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace vx::test
