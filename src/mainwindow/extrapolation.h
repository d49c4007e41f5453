#pragma once
// Estimates for the missing cells of a study's data, computed in full before
// anything is written, so that a study is either filled completely or left
// as it was.

#include <vector>

namespace vx {

class Study;
class Statistics;

struct ExtrapolatedCell {
    int rv = 0, run = 0, rep = 0;
    float value = 0.0f;
};

// Why nothing can be filled: the design does not allow it (free form or
// central composite), a factor level without any value, a run without any,
// more observations than the statistics can count.
enum class ExtrapolationError {
    None,
    DesignNotAllowed,
    LevelWithoutValues,
    RunWithoutValues,
    TooManyObservations
};

struct Extrapolation {
    std::vector<ExtrapolatedCell> cells;
    ExtrapolationError error = ExtrapolationError::None;
};

// With one replication a missing cell gets the grand average plus, for every
// factor, the difference between the average at the run's level and the grand
// average; cells filled earlier count for later ones. With several
// replications it gets the average of its run. The statistics are computed
// into `stats` once.
Extrapolation computeExtrapolation(const Study& study, Statistics& stats);

// Writes the values and marks each cell extrapolated.
void applyExtrapolation(Study& study, const Extrapolation& e);

} // namespace vx
