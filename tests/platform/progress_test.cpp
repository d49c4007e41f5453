// The progress of long computations: events at most every interval, a stop
// asked from inside those events or by the tests' fake after n steps, and
// the one installed.

#include "platform/progress.h"
#include "support/fakeprogress.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace vx::test {

namespace {

// A progress on a clock the test sets, noting when events went through.
class ClockedProgress : public Progress {
public:
    int64_t now = 1000;
    std::vector<int64_t> eventTimes;
    bool stopInEvents = false;

protected:
    void letEventsThrough() override {
        eventTimes.push_back(now);
        if (stopInEvents) requestStop();
    }
    int64_t nowMs() const override { return now; }
};

// A computation as the long ones run: a step of work, then the progress.
int stepsUntilStopped(int most) {
    progress().begin();
    int done = 0;
    while (done < most) {
        ++done;
        if (!progress().step()) break;
    }
    return done;
}

} // namespace

TEST(Progress, LetsEventsThroughAtMostEveryInterval) {
    ClockedProgress p;
    p.begin();
    for (const int64_t t : {1000, 1010, 1029, 1030, 1045, 1059, 1060, 1061, 1200, 1229}) {
        p.now = t;
        EXPECT_TRUE(p.step()) << t;
    }
    EXPECT_EQ(p.eventTimes, (std::vector<int64_t>{1030, 1060, 1200}));
}

TEST(Progress, AStopAskedInsideTheEventsEndsTheComputationUntilTheNextBegins) {
    ClockedProgress p;
    p.begin();
    p.now += 10;
    EXPECT_TRUE(p.step());
    p.stopInEvents = true;
    p.now += Progress::EventIntervalMs;
    EXPECT_FALSE(p.step());
    EXPECT_TRUE(p.stopRequested());
    p.now += Progress::EventIntervalMs;
    EXPECT_FALSE(p.step()); // no more events once stopped
    EXPECT_EQ(p.eventTimes.size(), 1u);

    p.stopInEvents = false;
    p.begin();
    EXPECT_FALSE(p.stopRequested());
    EXPECT_TRUE(p.step());
}

TEST(Progress, TheInstalledFakeStopsAComputationAfterNSteps) {
    for (const int n : {1, 3, 10}) {
        auto fake = std::make_unique<StopAfterSteps>(n);
        StopAfterSteps* f = fake.get();
        setProgress(std::move(fake));
        EXPECT_EQ(stepsUntilStopped(100), n) << n;
        EXPECT_EQ(f->steps, n);
    }
    // Taken away, the computation runs to its end.
    setProgress(nullptr);
    EXPECT_EQ(stepsUntilStopped(100), 100);
}

TEST(Progress, TheEventLoopProgressRunsQueuedEventsSuchAsAStopButton) {
    EventLoopProgress p;
    p.begin();
    QTimer::singleShot(0, [&p] { p.requestStop(); });
    // Bounded generously: the events are due after one interval.
    QElapsedTimer clock;
    clock.start();
    while (p.step() && clock.elapsed() < 20000) {
    }
    EXPECT_TRUE(p.stopRequested());
}

} // namespace vx::test
