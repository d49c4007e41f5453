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

// Runs `act` on the next modal dialog of type T once it is shown. The
// returned flag turns true when `act` has run.
template <class T> std::shared_ptr<bool> whenShown(std::function<void(T&)> act, int timeoutMs = 10000) {
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer;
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
    return ran;
}

} // namespace vx::test
