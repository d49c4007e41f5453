#pragma once
// The runs of a three-factor full factorial that the chart benchmarks share.

#include "model/study.h"
#include "model/treatment.h"

#include <memory>

namespace vx::bench {

// Adds every combination of the levels 1..a, 1..b and 1..c of the study's
// three factors as a run, the last factor changing fastest, and sets the
// run count.
inline void AddFullFactorial3(Study& s, int a, int b, int c) {
    for (int i = 1; i <= a; ++i)
        for (int j = 1; j <= b; ++j)
            for (int k = 1; k <= c; ++k) {
                auto t = std::make_shared<Treatment>();
                t->Centralise(3);
                t->SetLevel(1, i);
                t->SetLevel(2, j);
                t->SetLevel(3, k);
                s.Treatments.add(t);
            }
    s.iNumRuns = int16_t(s.Treatments.count());
}

} // namespace vx::bench
