/*
 * Keeps one replaceable Progress object for the whole program and paces its event handling by a
 * steady clock.
 */
#include "platform/progress.h"

#include <QCoreApplication>
#include <chrono>

namespace vx {

namespace {

std::unique_ptr<Progress>& current() {
    static std::unique_ptr<Progress> p = std::make_unique<Progress>();
    return p;
}

} // namespace

void Progress::begin() {
    m_stop = false;
    m_lastEvents = nowMs();
}

bool Progress::step() {
    if (m_stop) return false;
    const int64_t now = nowMs();
    if (now - m_lastEvents >= EventIntervalMs) {
        // Stamped before the events run, so a step() reached from inside one of them does not let
        // events through again within the interval.
        m_lastEvents = now;
        letEventsThrough();
    }
    return !m_stop;
}

int64_t Progress::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void EventLoopProgress::letEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

Progress& progress() { return *current(); }

void setProgress(std::unique_ptr<Progress> impl) {
    // The old object is destroyed here, so references taken earlier from progress() dangle.
    current() = impl ? std::move(impl) : std::make_unique<Progress>();
}

} // namespace vx
