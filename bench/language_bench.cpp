// UI-text look-ups: every caption and message of a window costs one query
// on the catalogue, so a window with many controls pays it many times.

#include "frame/appstate.h"
#include "frame/language.h"

#include <benchmark/benchmark.h>

namespace {

bool openShipped() {
    return vx::OpenLanguage(QStringLiteral(VARIDEX_BIN_DIR "/VRXlang.db"),
                            QStringLiteral("English"));
}

void BM_GetTextFound(benchmark::State& state) {
    if (!openShipped()) state.SkipWithError("no catalogue");
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::GetText(QStringLiteral("MNmsgb")));
}
BENCHMARK(BM_GetTextFound);

void BM_GetTextMissing(benchmark::State& state) {
    if (!openShipped()) state.SkipWithError("no catalogue");
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::GetText(QStringLiteral("NoSuchKey")));
}
BENCHMARK(BM_GetTextMissing);

// The captions of the preferences window, the one with the most controls.
void BM_FormCaptions(benchmark::State& state) {
    if (!openShipped()) state.SkipWithError("no catalogue");
    for (auto _ : state)
        benchmark::DoNotOptimize(vx::FormCaptions(QStringLiteral("frmPrefs")));
}
BENCHMARK(BM_FormCaptions);

} // namespace
