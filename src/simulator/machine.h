#pragma once
// The hidden machines of the training simulator and the arithmetic of a run:
// the twelve response formulas, the noise of a run, the three-digit display
// and the classic eight-run design with the clipboard text of its results.
// Everything here is pure; random numbers come in as arguments in [0, 1).

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace mockmill {

inline constexpr int MachineCount = 12;
inline constexpr int SwitchCount = 6;

// Switch states 1 to 6 at indices 0 to 5: 0 off, 1 on.
using Switches = std::array<int16_t, SwitchCount>;

// The response of machine 1 to 12 to the switch settings, computed in double
// precision and stored in single precision as the machine's panel does.
// An unknown machine gives 0.
float MachineResponse(int machine, const Switches& s);

// The machine drawn from a random number: the whole part of r * 12 + 1.
int RandomMachine(double r);

// The noise factor of one run, (100 - 20 r) / 100 in single precision: it
// lies in (0.8, 1].
float NoiseFactor(double r);

// The response shown: the largest whole number not above R * noise.
int16_t RunResult(float response, float noise);

// The last three characters of value + 1000: three digits with leading
// zeros for 0 to 999.
QString DisplayText(int value);

// One random figure of the display's animation: 001 to 999.
QString AnimationText(double r);

// The classic eight-run two-level design: each run's switch pattern as a
// 6-bit number, bit 32 switch 1 down to bit 1 switch 6.
inline constexpr std::array<int, 8> ClassicPatterns = {0, 7, 30, 25, 50, 53, 44, 43};
inline constexpr int ClassicRuns = static_cast<int>(ClassicPatterns.size());
// The bit of switch n (1 to 6) in a pattern.
constexpr int SwitchBit(int n) {
    return 1 << (SwitchCount - n);
}

// Room for results: the replications dialog offers 1 to 9.
inline constexpr int MaxClassicReps = 10;

// results[rep][run], both 0-based. The clipboard text: one line per run in
// the design's order, the replications' results separated by TAB, lines
// separated by CR LF, no line end after the last.
QString ClassicResults(const std::vector<std::array<int16_t, ClassicRuns>>& results);

} // namespace mockmill
