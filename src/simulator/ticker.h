#pragma once
// The clock behind the simulator's timed waits. The run sequencer asks for
// ticks at an interval and is called back on each; tests put a hand-driven
// ticker in its place and run a whole design without waiting.

#include <QObject>
#include <QTimer>
#include <functional>

namespace mockmill {

class Ticker {
public:
    virtual ~Ticker() = default;
    // Ticks every `ms` milliseconds from now on, until stop().
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Called on every tick.
    std::function<void()> onTick;
};

// Ticks from a QTimer on the user-interface thread.
class TimerTicker : public Ticker {
public:
    TimerTicker() {
        m_timer.setObjectName(QStringLiteral("tmr1"));
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTick) onTick();
        });
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace mockmill
