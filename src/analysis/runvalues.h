#pragma once
// A run's average and standard deviation (divisor n - 1) over the good
// observations of the study's configured response column, worked in double
// from the stored values as they are, so that a level's average over runs
// reads to its last figure shown as the same average over the observations
// does in the other views.

#include "model/study.h"
#include "platform/specialvalues.h"

#include <cmath>
#include <vector>

namespace vx {

struct RunValues {
    double avg = MissingValue; // MissingValue: no good observation
    double sig = MissingValue; // MissingValue: fewer than two
};

inline RunValues storedRunValues(const Study& s, int run) {
    std::vector<double> y;
    for (int rep = 1; rep <= s.iReps; ++rep)
        if (const float v = s.GetDataRV(run, rep); v != MissingValue) y.push_back(v);
    RunValues out;
    if (y.empty()) return out;
    double sum = 0;
    for (const double v : y) sum += v;
    out.avg = sum / double(y.size());
    if (y.size() < 2) return out;
    double ss = 0;
    for (const double v : y) ss += (v - out.avg) * (v - out.avg);
    out.sig = std::sqrt(ss / double(y.size() - 1));
    return out;
}

} // namespace vx
