// The machines' formulas, the noise and display arithmetic and the classic
// design. Reference responses are worked by hand from the formulas, e.g.
// machine 1 with switches 3 and 6 equal: 800 - 60 / 0.37 = 637.838; machine 8
// all off: 0.4 / (1.4 * 0.3) * 88 = 83.810.

#include "simulator/machine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace mockmill;

namespace {

// Turns a bit pattern into switch settings. Switches count from 1 and the array from 0, hence n -
// 1; SwitchBit(2) | SwitchBit(4) gives 010100.
Switches fromPattern(int pattern) {
    Switches s{};
    for (int n = 1; n <= SwitchCount; ++n)
        s[static_cast<std::size_t>(n - 1)] = (pattern & SwitchBit(n)) ? 1 : 0;
    return s;
}

// Builds settings with just the listed switches on; an empty list means all off. The numbers must
// lie between 1 and SwitchCount, because they index the array unchecked.
Switches on(std::initializer_list<int> switches) {
    Switches s{};
    for (int n : switches)
        s[static_cast<std::size_t>(n - 1)] = 1;
    return s;
}

} // namespace

TEST(Machine, ResponsesWorkedByHand) {
    struct Case {
        int machine;
        Switches s;
        double r;
    };
    // Some cases differ only in switches their machine ignores. Machine 1 compares switches 3 and
    // 6, so 3 alone and everything but 3 both give 756.204.
    const Case cases[] = {
        {4, on({2, 4}), 545},  // (52 + 87 - 30) * 5
        {4, on({}), 435},      // 87 * 5
        {8, on({}), 83.8095},  // 0.4 / 0.42 * 88
        {8, on({1}), 19.3407}, // the smallest of all
        {1, on({}), 637.838},  // switches 3 and 6 equal
        {1, on({3, 6}), 637.838},
        {1, on({3}), 756.204}, // 800 - 60 / 1.37
        {1, on({1, 2, 4, 5, 6}), 756.204},
        {2, on({1, 2, 3, 4, 5, 6}), 560},     // 16 * 35
        {3, on({2, 5}), 934.23},              // (1.1 * 33 * 1.1 + 45) * 11, the largest
        {3, on({}), 498.63},                  // (0.33 + 45) * 11
        {5, on({}), 267.373},                 // (1 / (1.18 * 0.18) + 25) * 9
        {6, on({3, 5}), 198.12},              // (24 * 0.01 + 15) * 13
        {7, on({1, 2, 3, 4, 5, 6}), 546},     // 26 * 21
        {9, on({1, 2, 3, 4, 5, 6}), 510.333}, // (1 / 0.06 + 6) * 17 + 125
        {10, on({2}), 524},                   // 30 / 1.25 + 500
        {11, on({}), 440},                    // 8 * 55
        {12, on({6}), 321},                   // 317 - 15 + 19
        {12, on({3, 6}), 325},                // 23 + 317 - 15
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "machine " << c.machine);
        // The tolerance is half a unit in the third decimal, the precision to which the expected
        // figures are written.
        EXPECT_NEAR(MachineResponse(c.machine, c.s), c.r, 0.0005);
    }
}

// Finds by trial which switches act on each machine and compares them with the table, then checks
// the smallest and largest response over all machines.
TEST(Machine, EveryMachineOverAllSixtyFourSettings) {
    // The switches each machine responds to, read off its formula.
    const std::set<int> responds[MachineCount] = {{3, 6},    {1, 2, 4, 5, 6}, {2, 5},    {2, 4},
                                                  {4, 5},    {2, 3, 4, 5},    {1, 5, 6}, {1, 3, 4},
                                                  {1, 2, 5}, {2, 5},          {1, 3, 6}, {3, 6}};
    // Both limits start far outside the responses, so the first one computed replaces them.
    float lo = 1e9f, hi = -1e9f;
    int loMachine = 0, hiMachine = 0;
    for (int m = 1; m <= MachineCount; ++m) {
        std::set<int> seen;
        for (int pattern = 0; pattern < 64; ++pattern) {
            const float r = MachineResponse(m, fromPattern(pattern));
            ASSERT_TRUE(std::isfinite(r));
            if (r < lo) lo = r, loMachine = m;
            if (r > hi) hi = r, hiMachine = m;
            // The exclusive or flips one switch and leaves the others. A switch counts as acting
            // if flipping it changes the response in at least one setting. Exact comparison works,
            // since a formula that ignores the switch gets the same inputs both times.
            for (int n = 1; n <= SwitchCount; ++n)
                if (MachineResponse(m, fromPattern(pattern ^ SwitchBit(n))) != r) seen.insert(n);
        }
        EXPECT_EQ(seen, responds[m - 1]) << "machine " << m;
    }
    EXPECT_NEAR(lo, 19.34, 0.005);
    EXPECT_EQ(loMachine, 8);
    EXPECT_NEAR(hi, 934.23, 0.005);
    EXPECT_EQ(hiMachine, 3);
}

TEST(Machine, NoiseResultAndDisplay) {
    // The largest double below 1 stands for the top end of a random source that never reaches 1.
    const double almostOne = std::nextafter(1.0, 0.0);
    EXPECT_EQ(NoiseFactor(0), 1.0f);
    // The float nearest to 0.8 lies slightly above it, so the comparison is made in double, where
    // that float still passes.
    EXPECT_GT(double(NoiseFactor(almostOne)), 0.8);
    EXPECT_LT(NoiseFactor(almostOne), 0.8000001f);

    // Machine 4, switches 2 and 4: 545 at noise 1, 436 at the smallest noise;
    // all off: 435 down to 348.
    EXPECT_EQ(RunResult(545, NoiseFactor(0)), 545);
    // 545 * 0.8 is exactly 436, and results are cut off rather than rounded, so a noise slightly
    // below 0.8 could show 435.
    EXPECT_EQ(RunResult(545, NoiseFactor(almostOne)), 436);
    EXPECT_EQ(RunResult(435, NoiseFactor(almostOne)), 348);
    EXPECT_EQ(RunResult(MachineResponse(8, {}), 1), 83);
    EXPECT_EQ(RunResult(545, 0.95f), 517); // 517.75 rounds down

    EXPECT_EQ(DisplayText(545), "545");
    EXPECT_EQ(DisplayText(83), "083");
    EXPECT_EQ(DisplayText(19), "019");
    EXPECT_EQ(DisplayText(0), "000");
    // The animation's figures run from 001 to 999, so 000 does not come up, unlike in DisplayText,
    // which shows a result of 0.
    EXPECT_EQ(AnimationText(0), "001");
    EXPECT_EQ(AnimationText(almostOne), "999");

    EXPECT_EQ(RandomMachine(0), 1);
    EXPECT_EQ(RandomMachine(0.25), 4);
    EXPECT_EQ(RandomMachine(almostOne), 12);
    EXPECT_EQ(RandomMachine(1.0), 12); // a source that reaches 1 still names a machine
}

TEST(Machine, ClassicDesignIsBalancedAndOrthogonal) {
    // The design's runs as the switch settings 1 to 6.
    const char* runs[ClassicRuns] = {"000000", "000111", "011110", "011001",
                                     "110010", "110101", "101100", "101011"};
    // The patterns are compared in order, not just as a set, because the results text carries no
    // run numbers and its lines are matched to runs by position.
    for (int i = 0; i < ClassicRuns; ++i) {
        const Switches s = fromPattern(ClassicPatterns[static_cast<std::size_t>(i)]);
        QString text;
        for (int16_t v : s)
            text += QString::number(v);
        EXPECT_EQ(text, runs[i]) << "run " << i + 1;
    }
    for (int a = 1; a <= SwitchCount; ++a) {
        int onCount = 0;
        for (int p : ClassicPatterns)
            onCount += (p & SwitchBit(a)) ? 1 : 0;
        EXPECT_EQ(onCount, 4) << "switch " << a;
        // Starting at a + 1 takes each pair of switches once, 15 pairs in all.
        for (int b = a + 1; b <= SwitchCount; ++b) {
            // The index is 2 for switch a plus 1 for switch b, so 0 is both off and 3 both on.
            // Eight runs over four combinations make two each, which keeps one switch's effect
            // from being mixed into another's.
            int combos[4] = {};
            for (int p : ClassicPatterns)
                ++combos[((p & SwitchBit(a)) ? 2 : 0) + ((p & SwitchBit(b)) ? 1 : 0)];
            for (int c : combos)
                EXPECT_EQ(c, 2) << "switches " << a << ", " << b;
        }
    }
}

TEST(Machine, ClassicResultsText) {
    // The outer vector holds the replications and each array one replication's eight runs. The
    // text turns this round: runs become lines and replications become columns, with no line end
    // after the last line.
    std::vector<std::array<int16_t, ClassicRuns>> results(1);
    results[0] = {1, 2, 3, 4, 5, 6, 7, 999};
    EXPECT_EQ(ClassicResults(results), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n999");
    results.push_back({10, 20, 30, 40, 50, 60, 70, 80});
    results.push_back({11, 21, 31, 41, 51, 61, 71, 81});
    EXPECT_EQ(ClassicResults(results), "1\t10\t11\r\n2\t20\t21\r\n3\t30\t31\r\n4\t40\t41\r\n"
                                       "5\t50\t51\r\n6\t60\t61\r\n7\t70\t71\r\n999\t80\t81");
}
