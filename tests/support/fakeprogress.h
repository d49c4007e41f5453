#pragma once
// A progress for tests of long computations: it lets no events through and
// asks the computation to stop at its n-th step, so a search, an optimiser
// or a tracing can be stopped at a known point without a clock or a click.

#include "platform/progress.h"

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

} // namespace vx::test
