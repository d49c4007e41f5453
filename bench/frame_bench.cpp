// Settings file and number formatting.

#include "frame/appstate.h"
#include "platform/valuetext.h"
#include "frame/settings.h"
#include "platform/numtext.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Times a settings write, a settings read and two conversions of a single-precision number to
// text. The settings benchmarks prepare their state and file in a temporary directory before the
// timed loop, while the number benchmarks multiply their input by 1.0001 after each call.
static void BM_WriteSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Qerdal.INI"));
    vx::Settings s;
    vx::ReadSettings(s, file);
    for (auto _ : state) benchmark::DoNotOptimize(vx::WriteSettings(s, file));
}
BENCHMARK(BM_WriteSettings);

static void BM_ReadSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Qerdal.INI"));
    vx::Settings s;
    vx::ReadSettings(s, file);
    // The directory is new, so this write has to come before the loop, which reads the same file
    // into a fresh Settings on each pass.
    vx::WriteSettings(s, file);
    for (auto _ : state) {
        vx::Settings t;
        vx::ReadSettings(t, file);
        benchmark::DoNotOptimize(t.NumSF);
    }
}
BENCHMARK(BM_ReadSettings);

static void BM_FormatSFn(benchmark::State& state) {
    float x = 0.123456f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vx::FormatSFn(4, x));
        x *= 1.0001f;
    }
}
BENCHMARK(BM_FormatSFn);

static void BM_SingleText(benchmark::State& state) {
    float x = 1.0f / 3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vx::num::singleText(x));
        x *= 1.0001f;
    }
}
BENCHMARK(BM_SingleText);
