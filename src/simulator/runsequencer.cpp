/*
 * Steps a small state machine from the ticker's callbacks. A start emits the busy signal and
 * enters either a run's animation or a design's switch pauses; tick() moves the current phase on,
 * finishGo() publishes the result, and a design loops back through classicStep() until its
 * replications are done. Receivers of the signals may call abort(), so the phase is checked again
 * after signals before a design goes on.
 */
#include "simulator/runsequencer.h"

namespace mockmill {

RunSequencer::RunSequencer(MillState& state, Random rnd, std::unique_ptr<Ticker> ticker,
                           QObject* parent)
    : QObject(parent), m_state(state), m_rnd(std::move(rnd)), m_ticker(std::move(ticker)) {
    if (!m_ticker) m_ticker = std::make_unique<TimerTicker>();
    m_ticker->onTick = [this] { tick(); };
}

RunSequencer::~RunSequencer() {
    m_ticker->stop();
    m_ticker->onTick = nullptr;
}

bool RunSequencer::startGo() {
    if (running()) return false;
    m_reps = 0;
    emit busyChanged(true);
    beginGo();
    return true;
}

bool RunSequencer::startClassic(int reps) {
    if (running() || reps < 1 || reps > MaxClassicReps) return false;
    m_reps = reps;
    m_rep = m_run = m_switch = 0;
    m_results.assign(static_cast<std::size_t>(reps), {});
    emit busyChanged(true);
    classicStep();
    return true;
}

void RunSequencer::abort() {
    // The results and counts already written to the state stay; clearing m_reps is what ends a
    // design.
    m_ticker->stop();
    m_phase = Phase::Idle;
    m_reps = 0;
}

void RunSequencer::beginGo() {
    // The result is settled here, before the first figure shows, so switches changed during the
    // animation do not affect it.
    const float noise = NoiseFactor(m_rnd());
    ++m_state.iGoCount;
    const float response = MachineResponse(m_state.iMachine, m_state.iSwitch);
    m_state.iResult = RunResult(response, noise);
    m_ticks = GoTicks;
    m_timerMode = TimerModeGo;
    m_phase = Phase::Animating;
    m_ticker->start(GoTickMs);
}

void RunSequencer::tick() {
    if (m_phase == Phase::Animating && m_timerMode == TimerModeGo) {
        --m_ticks;
        const bool last = m_ticks < 0;
        if (last) m_ticker->stop();
        emit displayChanged(AnimationText(m_rnd()));
        // A receiver of displayChanged may have aborted, and then no result may follow.
        if (last && m_phase == Phase::Animating) finishGo();
    } else if (m_phase == Phase::Pausing && m_timerMode == TimerModeClassic) {
        m_ticks = 0;
        m_ticker->stop();
        classicStep();
    }
}

void RunSequencer::finishGo() {
    const int result = m_state.iResult;
    const bool classic = m_reps > 0;
    if (classic)
        m_results[static_cast<std::size_t>(m_rep)][static_cast<std::size_t>(m_run)] =
            static_cast<int16_t>(result);
    if (!classic) m_phase = Phase::Idle;
    emit displayChanged(DisplayText(result));
    if (m_state.iGoCount == 9) {
        m_state.iMachineSetting = m_state.iMachine;
        emit machineRevealed(m_state.iMachine);
    }
    if (!classic) {
        emit busyChanged(false);
        emit goFinished(result);
        return;
    }
    // A receiver may have stopped the design.
    if (!classicRunning()) return;
    emit goFinished(result);
    if (!classicRunning()) return;
    // Clearing the count makes classicStep() set all the switches afresh for the next run.
    m_switch = 0;
    if (++m_run == ClassicRuns) {
        m_run = 0;
        ++m_rep;
    }
    if (m_rep == m_reps)
        finishClassic();
    else
        classicStep();
}

void RunSequencer::classicStep() {
    if (m_switch < SwitchCount) {
        // m_switch counts the switches already set, so n runs from 1 to SwitchCount and the call
        // after the last one starts the run.
        const int n = ++m_switch;
        const int on = (ClassicPatterns[static_cast<std::size_t>(m_run)] & SwitchBit(n)) ? 1 : 0;
        m_state.iSwitch[static_cast<std::size_t>(n - 1)] = static_cast<int16_t>(on);
        m_timerMode = TimerModeClassic;
        m_ticks = 1;
        m_phase = Phase::Pausing;
        // Started before the signal, so that an abort() from a receiver also stops this pause.
        m_ticker->start(ClassicPauseMs);
        emit switchChanged(n, on);
        return;
    }
    beginGo();
}

void RunSequencer::finishClassic() {
    // Built before busyChanged(false), whose receiver could start another design and overwrite
    // m_results.
    const QString text = ClassicResults(m_results);
    m_phase = Phase::Idle;
    m_reps = 0;
    emit busyChanged(false);
    emit classicFinished(text);
}

} // namespace mockmill
