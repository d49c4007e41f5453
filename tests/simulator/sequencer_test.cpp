// The Go! run and the classic design, driven tick by tick without waiting.

#include "manualticker.h"

#include "simulator/modmain.h"
#include "simulator/runsequencer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mockmill;
using namespace mockmill::test;

namespace {

// Each test builds a sequencer over the shared `st`, records its signals with spies, and then
// fires the ticker by hand until the run ends. The outcome is read both from the signals and from
// `st`, which the sequencer changes in place. `make` has to come first, because `seq` and `ticker`
// are null until then. `st` is declared before `seq`, so it outlives the sequencer that works on
// it.
class SequencerTest : public ::testing::Test {
protected:
    // The sequencer takes ownership of the ticker, and the raw pointer kept here stays valid only
    // as long as that sequencer. A second call replaces both but leaves `st` as the previous run
    // left it.
    void make(std::function<double()> rnd) {
        auto t = std::make_unique<ManualTicker>();
        ticker = t.get();
        seq = std::make_unique<RunSequencer>(st, std::move(rnd), std::move(t));
    }

    MillState st;
    ManualTicker* ticker = nullptr;
    std::unique_ptr<RunSequencer> seq;
};

} // namespace

TEST_F(SequencerTest, GoRunAnimatesTenFiguresThenShowsTheResult) {
    make(constantRandom(0));
    st.iMachine = 4;
    st.iSwitch = {0, 1, 0, 1, 0, 0};
    QSignalSpy display(seq.get(), &RunSequencer::displayChanged);
    QSignalSpy busy(seq.get(), &RunSequencer::busyChanged);
    QSignalSpy done(seq.get(), &RunSequencer::goFinished);

    ASSERT_TRUE(seq->startGo());
    EXPECT_TRUE(seq->running());
    EXPECT_EQ(st.iGoCount, 1);
    EXPECT_EQ(ticker->interval, RunSequencer::GoTickMs);
    EXPECT_EQ(seq->timerMode(), RunSequencer::TimerModeGo);
    EXPECT_FALSE(seq->startGo()); // busy: no second run
    EXPECT_FALSE(seq->startClassic(1));

    EXPECT_EQ(ticker->runOut(), 10);
    EXPECT_FALSE(seq->running());
    // Ten ticks give eleven displays: the ten figures, then the result at index 10.
    ASSERT_EQ(display.size(), 11);
    EXPECT_EQ(display[0][0].toString(), "001");
    EXPECT_EQ(display[10][0].toString(), "545");
    EXPECT_EQ(st.iResult, 545);
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0][0].toInt(), 545);
    // Two signals in all, so the refused starts above did not report busy again.
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());

    // A stray tick after the run changes nothing.
    seq->tick();
    EXPECT_EQ(display.size(), 11);
}

TEST_F(SequencerTest, TheNinthRunRevealsTheMachineOnce) {
    make(constantRandom(0.5));
    st.iMachine = 7;
    QSignalSpy revealed(seq.get(), &RunSequencer::machineRevealed);
    // The tenth pass shows that the signal is not repeated once the machine is known.
    for (int run = 1; run <= 10; ++run) {
        ASSERT_TRUE(seq->startGo());
        ticker->runOut();
        EXPECT_EQ(revealed.size(), run >= 9 ? 1 : 0) << "run " << run;
        EXPECT_EQ(st.iMachineSetting, run >= 9 ? 7 : 0) << "run " << run;
    }
    ASSERT_EQ(revealed.size(), 1);
    EXPECT_EQ(revealed[0][0].toInt(), 7);
}

TEST_F(SequencerTest, TheRunCountDoesNotOverflowSixteenBits) {
    make(constantRandom(0));
    st.iMachine = 11;
    // 32767 is the largest signed 16-bit value, so the next run needs a wider counter.
    st.iGoCount = 32767;
    ASSERT_TRUE(seq->startGo());
    ticker->runOut();
    EXPECT_EQ(st.iGoCount, 32768);
    EXPECT_EQ(st.iResult, 440);
    // The count is already far past nine, and this run still reveals nothing.
    EXPECT_EQ(st.iMachineSetting, 0);
}

TEST_F(SequencerTest, ClassicTwoReplicationsAtNoiseOne) {
    make(constantRandom(0));
    st.iMachine = 4;
    QSignalSpy finished(seq.get(), &RunSequencer::classicFinished);
    QSignalSpy revealed(seq.get(), &RunSequencer::machineRevealed);
    QSignalSpy runs(seq.get(), &RunSequencer::goFinished);
    QSignalSpy switches(seq.get(), &RunSequencer::switchChanged);
    int runsAtReveal = -1;
    // The lambda runs inside the emit, so it captures how many runs had finished at that very
    // moment.
    QObject::connect(seq.get(), &RunSequencer::machineRevealed,
                     [&] { runsAtReveal = static_cast<int>(runs.size()); });

    // Zero and one above the maximum lie just outside the accepted range. Neither refusal leaves
    // the sequencer busy, as the valid start that follows shows.
    ASSERT_FALSE(seq->startClassic(0));
    ASSERT_FALSE(seq->startClassic(MaxClassicReps + 1));
    ASSERT_TRUE(seq->startClassic(2));
    EXPECT_TRUE(seq->classicRunning());
    EXPECT_FALSE(seq->startGo());
    // Each run: six switch pauses, then the ten figures of its Go! run.
    EXPECT_EQ(ticker->runOut(), 2 * 8 * (6 + 10));
    EXPECT_FALSE(seq->running());

    ASSERT_EQ(finished.size(), 1);
    // One line per run, with its replications side by side: tabs separate replications, CR LF
    // separates runs, and nothing trails the last figure.
    EXPECT_EQ(finished[0][0].toString(), "435\t435\r\n285\t285\r\n545\t545\r\n695\t695\r\n"
                                         "695\t695\r\n545\t545\r\n285\t285\r\n435\t435");
    EXPECT_EQ(runs.size(), 16);
    EXPECT_EQ(st.iGoCount, 16);
    // Revealed by the ninth run: the first of the second replication.
    ASSERT_EQ(revealed.size(), 1);
    // The reveal comes before the ninth run's own `goFinished`, so only eight are counted.
    EXPECT_EQ(runsAtReveal, 8);
    // Run 8 leaves switches 1, 3, 5 and 6 on.
    EXPECT_EQ(st.iSwitch, (Switches{1, 0, 1, 0, 1, 1}));
    // All six switches signal in every run, including those whose setting stays the same.
    EXPECT_EQ(switches.size(), 2 * 8 * 6);
    // The first run's pauses, then its animation.
    const std::deque<int> firstRun(ticker->intervals.begin(), ticker->intervals.begin() + 7);
    EXPECT_EQ(firstRun, (std::deque<int>{120, 120, 120, 120, 120, 120, 250}));
}

TEST_F(SequencerTest, ClassicOneReplicationAndRealNoise) {
    make(constantRandom(0));
    st.iMachine = 2;
    QSignalSpy finished(seq.get(), &RunSequencer::classicFinished);
    ASSERT_TRUE(seq->startClassic(1));
    ticker->runOut();
    ASSERT_EQ(finished.size(), 1);
    const QString one = finished[0][0].toString();
    EXPECT_EQ(one.split("\r\n").size(), 8);
    EXPECT_FALSE(one.contains(u'\t'));
    EXPECT_FALSE(one.endsWith("\r\n"));

    // With the program's own random source, machine 4's first run (all off)
    // gives 435 times a noise in (0.8, 1].
    Randomize();
    // The new sequencer needs its own spy, since `finished` was attached to the one replaced here.
    make(&Rnd);
    st.iMachine = 4;
    QSignalSpy noisy(seq.get(), &RunSequencer::classicFinished);
    ASSERT_TRUE(seq->startClassic(2));
    ticker->runOut();
    ASSERT_EQ(noisy.size(), 1);
    const QStringList line1 = noisy[0][0].toString().split("\r\n")[0].split(u'\t');
    ASSERT_EQ(line1.size(), 2);
    for (const QString& v : line1) {
        // 435 * 0.8 = 348. The bound is inclusive because a product just above 348 can become 348
        // as a whole number.
        EXPECT_GE(v.toInt(), 348);
        EXPECT_LE(v.toInt(), 435);
    }
}

TEST_F(SequencerTest, AbortStopsAtOnceAndForGood) {
    make(constantRandom(0));
    st.iMachine = 4;
    QSignalSpy any(seq.get(), &RunSequencer::displayChanged);
    QSignalSpy finished(seq.get(), &RunSequencer::classicFinished);
    ASSERT_TRUE(seq->startClassic(2));
    // Two full runs take 2 * 16 = 32 ticks and the third run's switch pauses end at 38, so tick 40
    // falls among its figures.
    ticker->runOut(40); // into the third run's animation
    const auto shown = any.size();
    const auto count = st.iGoCount;
    const Switches sw = st.iSwitch;
    seq->abort();
    EXPECT_FALSE(seq->running());
    EXPECT_FALSE(ticker->active);
    // A tick arriving after the abort must leave the display, run count and switches as they were.
    seq->tick();
    EXPECT_EQ(any.size(), shown);
    EXPECT_EQ(st.iGoCount, count);
    EXPECT_EQ(st.iSwitch, sw);
    // An aborted design delivers no partial table.
    EXPECT_TRUE(finished.isEmpty());
    // A new run can start afresh.
    EXPECT_TRUE(seq->startGo());
}
