#pragma once
// The large two-level study the analysis benchmarks share: its factors and
// response, and the observations they are filled with.

#include "frame/appstate.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"

#include <memory>

namespace vx::bench {

// A new problem, set as the application's, of the factors f1 ... fn
// ("Factor i", levels 10 and 20) and the response v1 "Yield" with the
// target given; the study takes every factor and the response.
inline std::shared_ptr<Problem> TwoLevelProblem(Study& s, int factors, float target) {
    auto p = std::make_shared<Problem>();
    for (int i = 1; i <= factors; ++i) {
        auto f = std::make_shared<Factor>();
        f->sKey = QStringLiteral("f%1").arg(i);
        f->sName = QStringLiteral("Factor %1").arg(i);
        // Each level with its code, as the factor editor stores it.
        for (int l = 1; l <= 2; ++l)
            f->Levels.push_back(Level{QString::number(10 * l), {}, l == 1 ? -1.0f : 1.0f});
        p->Factors.add(f, f->sKey);
        s.Factors.add(std::make_shared<Item>(Item{f->sKey}));
    }
    auto v = std::make_shared<RespVar>();
    v->sKey = QStringLiteral("v1");
    v->sName = QStringLiteral("Yield");
    v->fTarget = target;
    p->RespVars.add(v, v->sKey);
    s.StudyRespVars.add(std::make_shared<StudyRespVar>(StudyRespVar{v->sKey, 0, 0.0f, 0.0f}));
    app().setThisProblem(p);
    return p;
}

// Every observation of v1 in the study's data array: a smooth trend over
// the factors' levels and a deterministic scatter.
inline void FillTrend(Study& s, int factors) {
    for (int run = 1; run <= s.iNumRuns; ++run) {
        double base = 20;
        for (int f = 1; f <= factors; ++f)
            base += (s.GetTreatmentLevel(f, run) == 2 ? 1.0 : -1.0) * (f % 3);
        for (int rep = 1; rep <= s.iReps; ++rep)
            s.SetData(1, run, rep, float(base + ((run * 7 + rep * 13) % 11 - 5) * 0.1));
    }
}

} // namespace vx::bench
