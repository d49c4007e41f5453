#pragma once
// A ticker driven by hand, and fixed random sources, so that a test runs the
// simulator's timed waits at once and knows every random number.

#include "simulator/ticker.h"

#include <deque>
#include <functional>

namespace mockmill::test {

class ManualTicker : public Ticker {
public:
    void start(int ms) override {
        interval = ms;
        active = true;
        intervals.push_back(ms);
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    // Ticks while the timer runs, at most `limit` times; the number fired.
    int runOut(int limit = 1000000) {
        int n = 0;
        while (active && n < limit) {
            onTick();
            ++n;
        }
        return n;
    }

    bool active = false;
    int interval = 0;
    std::deque<int> intervals; // every start, in order
};

inline std::function<double()> constantRandom(double r) {
    return [r] { return r; };
}

} // namespace mockmill::test
