#pragma once
// Reading and writing a contrast's per-run coefficients through the
// two-character coding, for the design routines of this folder.

#include "model/coefcode.h"
#include "model/contrast.h"

namespace vx::entries {

// The coefficient of run i (from 1); 0 for a run beyond the stored pairs.
inline float get(const Contrast& c, int i) {
    if (i < 1 || 2 * i > c.sLevels.size()) return 0.0f;
    return coef::decode(c.sLevels[2 * i - 2], c.sLevels[2 * i - 1]);
}

// Every coefficient of n runs 0.
inline void init(Contrast& c, int n) {
    c.sLevels = coef::zeroPair().repeated(n < 0 ? 0 : n);
}

// Stores run i's coefficient, padding earlier runs with 0. A value the coding
// cannot hold is refused (false) and nothing changes.
inline bool set(Contrast& c, int i, float v) {
    const auto pair = coef::encode(v);
    if (!pair || i < 1) return false;
    while (c.sLevels.size() < 2 * i)
        c.sLevels += coef::zeroPair();
    c.sLevels.replace(2 * i - 2, 2, *pair);
    return true;
}

} // namespace vx::entries
