#pragma once
// How a long computation (the best-model search, the optimiser, contour
// tracing) keeps the program alive and can be stopped. It runs on the
// user-interface thread and calls progress().step() between its steps; that
// lets the pending events through at most every EventIntervalMs, so windows
// repaint and a Stop button can be pressed, and answers whether to go on.
// The program installs one that processes Qt's events; tests install one
// that stops after a given number of steps. Until one is installed, steps
// let nothing through and go on until a stop is asked.
//
//     progress().begin();
//     while (more()) {
//         work();
//         if (!progress().step()) break; // stopped: keep the best so far
//     }

#include <cstdint>
#include <memory>

namespace vx {

class Progress {
public:
    // Events are let through at most this often.
    static constexpr int64_t EventIntervalMs = 30;

    virtual ~Progress() = default;

    // A computation starts: no stop is asked, and events are next let
    // through an interval from now.
    void begin();
    // Between two steps: lets the pending events through when an interval
    // has passed since they last were, then answers whether to go on (false
    // once a stop was asked, also from inside those events).
    virtual bool step();
    // Asks the running computation to stop at its next step.
    void requestStop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }

protected:
    // Lets the pending events through; nothing here.
    virtual void letEventsThrough() {}
    // Milliseconds of a steady clock.
    virtual int64_t nowMs() const;

private:
    bool m_stop = false;
    int64_t m_lastEvents = 0;
};

// Lets the pending events of Qt's event loop through.
class EventLoopProgress : public Progress {
protected:
    void letEventsThrough() override;
};

Progress& progress();
// Installs an implementation; null restores the one that lets nothing
// through.
void setProgress(std::unique_ptr<Progress> impl);

} // namespace vx
