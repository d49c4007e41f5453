// Design construction: opening the selection table for a study of fifteen
// two-level factors, and building the largest design the table offers (the
// full factorial at its bound), each as the selection window does it.

#include "designs/designchoice.h"
#include "designs/designtable.h"
#include "frame/appstate.h"
#include "model/problem.h"
#include "model/study.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

using namespace vx;

namespace {

struct UseBuiltDesigns {
    UseBuiltDesigns() { paths::setProgramFolder(QStringLiteral(VARIDEX_BIN_DIR)); }
} useBuiltDesigns;

// The open problem with n numeric factors of `levels` levels, and a study of all of them.
std::shared_ptr<Study> studyOf(int n, int levels) {
    auto p = std::make_shared<Problem>();
    auto s = std::make_shared<Study>();
    for (int i = 1; i <= n; ++i) {
        auto f = std::make_shared<Factor>();
        f->sKey = QStringLiteral("f%1").arg(i);
        f->sName = QStringLiteral("Factor %1").arg(i);
        for (int l = 1; l <= levels; ++l)
            f->Levels.push_back(Level{QString::number(10 * l), {}, 0.0f});
        p->Factors.add(f, f->sKey);
        auto item = std::make_shared<Item>();
        item->sText = f->sKey;
        s->Factors.add(item);
    }
    app().setThisProblem(p);
    return s;
}

} // namespace

static void BM_OpenSelectionTable15(benchmark::State& state) {
    auto s = studyOf(15, 2);
    for (auto _ : state) {
        DesignTable t = ListDesigns(*s, *app().ThisProblem());
        benchmark::DoNotOptimize(t.Designs.size());
    }
}
BENCHMARK(BM_OpenSelectionTable15)->Unit(benchmark::kMillisecond);

// Chooses the table's row of the kind (and run count) for a study of n
// two-level factors, again and again.
void chooseRepeatedly(benchmark::State& state, int n, QStringView kind, const QString& runs = {}) {
    auto s = studyOf(n, 2);
    const DesignTable t = ListDesigns(*s, *app().ThisProblem());
    const Design* row = nullptr;
    for (const Design& d : t.Designs)
        if (d.sTag == kind && (runs.isEmpty() || d.sRuns == runs)) row = &d;
    if (!row) {
        state.SkipWithError("the row is not offered");
        return;
    }
    DesignEnvironment env{*app().ThisProblem(), {}, app().Random, false, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseDesign(*s, *row, t.cls, env));
    state.counters["runs"] = s->iNumRuns;
}

// The full factorial of 2^n runs; 10 factors make the largest the table offers.
static void BM_BuildFullFactorial(benchmark::State& state) {
    chooseRepeatedly(state, int(state.range(0)), designkind::FullyX);
}
BENCHMARK(BM_BuildFullFactorial)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

// The largest fraction the database holds: 128 runs.
static void BM_Build2kp(benchmark::State& state) {
    chooseRepeatedly(state, 11, designkind::TwoKP, QStringLiteral("128"));
}
BENCHMARK(BM_Build2kp)->Unit(benchmark::kMillisecond);
