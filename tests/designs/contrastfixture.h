#pragma once
// Contrasts made from listed coefficients, and their coefficients back.

#include "model/contrast.h"

#include <initializer_list>
#include <vector>

namespace vx::test {

inline Contrast contrastOf(std::initializer_list<float> values, const QString& name = {}) {
    Contrast c;
    c.sName = name;
    int i = 0;
    for (float v : values)
        c.fSetLevel(++i, v);
    return c;
}

inline std::vector<float> valuesOf(const Contrast& c) {
    std::vector<float> v;
    for (int i = 1; 2 * i <= c.sLevels.size(); ++i)
        v.push_back(c.fGetLevel(i));
    return v;
}

} // namespace vx::test
