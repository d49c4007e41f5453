#pragma once
// A progress for tests of long computations: it lets no events through and
// asks the computation to stop at its n-th step, so a search, an optimiser
// or a tracing can be stopped at a known point without a clock or a click.

#include "platform/progress.h"

#include <functional>

namespace vx::test {

class StopAfterSteps : public Progress {
public:
    explicit StopAfterSteps(int n) : m_n(n) {}
    bool step() override {
        if (++steps >= m_n) requestStop();
        return Progress::step();
    }
    int steps = 0;

private:
    int m_n;
};

// Does what the user does at the n-th step of a computation, as if it were
// clicked while the computation let the events through.
class ActAtStep : public Progress {
public:
    ActAtStep(int n, std::function<void()> act) : m_n(n), m_act(std::move(act)) {}
    bool step() override {
        if (++steps == m_n) m_act();
        return Progress::step();
    }
    int steps = 0;

private:
    int m_n;
    std::function<void()> m_act;
};

} // namespace vx::test
