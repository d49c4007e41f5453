#pragma once
// Runs the machine: the Go! run with its animated display, and the classic
// design, which sets the switches run by run with a short pause after each
// and performs a Go! run for each run and replication.
//
// Every timed wait is a step taken on the next tick of the ticker, never a
// nested event loop, so the window stays responsive and can stop a run at
// any step. While a run or a design is going on the sequencer is busy and
// takes no other start.

#include "simulator/millstate.h"
#include "simulator/ticker.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace mockmill {

class RunSequencer : public QObject {
    Q_OBJECT
public:
    static constexpr int GoTickMs = 250;       // one figure of the animation
    static constexpr int GoTicks = 9;          // counts down to -1: ten figures
    static constexpr int ClassicPauseMs = 120; // after each switch of a design run
    static constexpr int TimerModeGo = 1, TimerModeClassic = 2;

    // Without a ticker the sequencer uses a TimerTicker.
    RunSequencer(MillState& state, Random rnd, std::unique_ptr<Ticker> ticker = {},
                 QObject* parent = nullptr);
    ~RunSequencer() override;

    bool running() const { return m_phase != Phase::Idle; }
    bool classicRunning() const { return running() && m_reps > 0; }

    // Starts one Go! run with the current switches. False while busy.
    bool startGo();
    // Starts the classic design with 1 to MaxClassicReps replications.
    // False while busy or for any other count.
    bool startClassic(int reps);
    // Stops at once; nothing more is signalled for the stopped run.
    void abort();

    // One tick of the ticker.
    void tick();

    int ticks() const { return m_ticks; }
    int timerMode() const { return m_timerMode; }

signals:
    void busyChanged(bool busy);
    void displayChanged(const QString& text);
    void switchChanged(int n, int on);
    // The machine in use has become the machine setting.
    void machineRevealed(int machine);
    void goFinished(int result);
    // The design's results as clipboard text.
    void classicFinished(const QString& text);

private:
    enum class Phase { Idle, Animating, Pausing };

    void beginGo();
    void finishGo();
    void classicStep();
    void finishClassic();

    MillState& m_state;
    Random m_rnd;
    std::unique_ptr<Ticker> m_ticker;
    Phase m_phase = Phase::Idle;
    int m_ticks = 0;
    int m_timerMode = 0;

    // The classic design: replications asked for (0 for a single Go! run),
    // the position reached, and the results so far.
    int m_reps = 0;
    int m_rep = 0, m_run = 0, m_switch = 0;
    std::vector<std::array<int16_t, ClassicRuns>> m_results;
};

} // namespace mockmill
