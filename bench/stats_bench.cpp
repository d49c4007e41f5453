// The statistical-table readers, each opening TABLES.db for its one look-up
// as the analyses call them, and the distribution functions.

#include "platform/paths.h"
#include "stats/fdist.h"
#include "stats/normaldist.h"
#include "stats/stattables.h"
#include "stats/tdist.h"

#include <benchmark/benchmark.h>

namespace {
// The generated tables beside the program.
struct UseBuiltTables {
    UseBuiltTables() { vx::paths::setProgramFolder(QStringLiteral(VARIDEX_BIN_DIR)); }
} useBuiltTables;
} // namespace

static void BM_ReadTableB(benchmark::State& state) {
    float v = 0.0f, d2 = 0.0f;
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadTableB(5, 150, v, d2));
}
BENCHMARK(BM_ReadTableB);

static void BM_ReadTableC(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadTableC(5, QStringLiteral("D4")));
}
BENCHMARK(BM_ReadTableC);

static void BM_ReadTableD(benchmark::State& state) {
    float h = 0.0f;
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadTableD(0.05f, 57.3f, 37, h));
}
BENCHMARK(BM_ReadTableD);

static void BM_ReadTableF(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadTableF(0.1f, 7.0f, 45.0f));
}
BENCHMARK(BM_ReadTableF);

static void BM_ReadtPercent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadtPercent(87, 0.025f));
}
BENCHMARK(BM_ReadtPercent);

static void BM_ReadDuncanRow(benchmark::State& state) {
    vx::DuncanRanges r{};
    for (auto _ : state) benchmark::DoNotOptimize(vx::ReadDuncanRow(87, 0.05f, r));
}
BENCHMARK(BM_ReadDuncanRow);

static void BM_FValue(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::FValue(0.95f, 3.0f, 24.0f));
}
BENCHMARK(BM_FValue);

static void BM_FProb(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::FProb(2.7f, 3.0f, 24.0f));
}
BENCHMARK(BM_FProb);

static void BM_TProb(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vx::TProb(2.1f, 120.0f));
}
BENCHMARK(BM_TProb);

static void BM_NormalInverse(benchmark::State& state) {
    float p = 0.01f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vx::NormalInverse(p));
        p = p < 0.98f ? p + 0.01f : 0.01f;
    }
}
BENCHMARK(BM_NormalInverse);
