// Saving and loading a large document: 10 response variables, 1024 runs,
// 30 replications (307200 data cells, about 2 MB).

#include "frame/appstate.h"
#include "model/problem.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times saving and loading a large problem through a file in a temporary directory. The document
// is assembled directly in memory, run by run, without the design builder, and this happens before
// the timed loops. The load benchmark also saves it once first, to have a file to read. Both
// report throughput as the file's size times the number of passes.
std::shared_ptr<vx::Problem> largeDocument() {
    auto p = std::make_shared<vx::Problem>();
    p->sName = QStringLiteral("Large");
    auto s = std::make_shared<vx::Study>();
    s->Clear();
    s->sKey = QStringLiteral("s1");
    for (int f = 1; f <= 10; ++f) {
        auto fac = std::make_shared<vx::Factor>();
        fac->sKey = QStringLiteral("f%1").arg(f);
        fac->Levels = {vx::Level{QStringLiteral("1"), {}, -1}, vx::Level{QStringLiteral("2"), {}, 1}};
        p->Factors.add(fac, fac->sKey);
        s->Factors.add(std::make_shared<vx::Item>(vx::Item{fac->sKey}));
    }
    for (int r = 1; r <= 10; ++r) {
        auto rv = std::make_shared<vx::RespVar>();
        rv->Clear();
        rv->sKey = QStringLiteral("v%1").arg(r);
        p->RespVars.add(rv, rv->sKey);
        s->StudyRespVars.add(std::make_shared<vx::StudyRespVar>(vx::StudyRespVar{rv->sKey}));
    }
    s->sDesignName = QStringLiteral("2^10");
    s->iNumRuns = 1024;
    s->iReps = 30;
    for (int i = 0; i < 1024; ++i) {
        auto t = std::make_shared<vx::Treatment>();
        t->Centralise(10);
        // Bit f of the run index gives the level of factor f + 1, so factor 1 changes fastest: i =
        // 5, binary 101, puts factors 1 and 3 at level 2 and the others at level 1.
        for (int f = 0; f < 10; ++f) t->SetLevel(f + 1, 1 + ((i >> f) & 1));
        s->Treatments.add(t);
    }
    s->SetDataArray();
    // The value does not depend on k, so the replications of a run are equal: run 3, response 2
    // holds 2.5 in all 30.
    for (int k = 1; k <= 30; ++k)
        for (int i = 1; i <= 1024; ++i)
            for (int r = 1; r <= 10; ++r) s->SetData(r, i, k, float(i + r) * 0.5f);
    p->Studies.add(s, s->sKey);
    return p;
}

void BM_SaveLarge(benchmark::State& state) {
    vx::settings().DefaultReps = 2;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.VRQ"));
    const auto p = largeDocument();
    for (auto _ : state) benchmark::DoNotOptimize(p->Save(file));
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
}
// Wall time: a save waits for the disk flush of the atomic replace.
BENCHMARK(BM_SaveLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLarge(benchmark::State& state) {
    vx::settings().DefaultReps = 2;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.VRQ"));
    largeDocument()->Save(file);
    for (auto _ : state) {
        // Each pass loads into a new Problem, whose destruction is timed as well.
        vx::Problem p;
        benchmark::DoNotOptimize(p.Load(file));
    }
    state.SetBytesProcessed(state.iterations() * QFile(file).size());
}
BENCHMARK(BM_LoadLarge)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
