// The ANOVA table of the largest full factorial the design table offers
// (2^10 runs, 1023 contrasts) with 3 replications, beside the same sums of
// squares by a plain least-squares route: the normal equations of the
// saturated model of the run averages, solved by Cholesky, whose forward
// substitution gives the sequential sums of squares (z = L^-1 X'y, SS_j =
// z_j^2). The table must stay interactive: well under 100 ms.

#include "analysis/anom.h"
#include "analysis/anovatable.h"
#include "analysis/pairwise.h"
#include "analysis/rankorder.h"
#include "charts/chartpage.h"
#include "designs/designchoice.h"
#include "designs/designtable.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "platform/paths.h"
#include "stats/statistics.h"
#include "twolevelstudy.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace vx;

namespace {

struct UseBuiltFiles {
    UseBuiltFiles() {
        paths::setProgramFolder(QStringLiteral(VARIDEX_BIN_DIR));
        OpenLanguage(QStringLiteral(VARIDEX_BIN_DIR "/VRXlang.db"), QStringLiteral("English"));
    }
} useBuiltFiles;

constexpr int Factors = 10;
constexpr int Reps = 3;

// A study of the 2^10 full factorial with 3 replications of one response,
// filled with a smooth trend and a deterministic scatter.
std::shared_ptr<Study> replicatedFullFactorial() {
    auto s = std::make_shared<Study>();
    const auto p = bench::TwoLevelProblem(*s, Factors, 50.0f);

    const DesignTable t = ListDesigns(*s, *p);
    const Design* row = nullptr;
    for (const Design& d : t.Designs)
        if (d.sTag == designkind::FullyX) row = &d;
    if (!row) return nullptr;
    DesignEnvironment env{*p, {}, app().Random, false, {}};
    if (!ChooseDesign(*s, *row, t.cls, env)) return nullptr;
    s->iReps = Reps;
    s->ANOVA_sRVkey = QStringLiteral("v1");
    s->ANOVA_fAlpha = 0.05f;
    s->ANOVA_iVariable = 0;
    s->SetDataArray();
    bench::FillTrend(*s, Factors);
    app().CurStudy = s;
    return s;
}

// The sequential sums of squares of the contrasts by the plain route: the
// model matrix of the run averages (weight Reps), one column per contrast
// after the intercept, X'X factored by Cholesky.
std::vector<double> leastSquaresSS(const Study& s, const Statistics& st) {
    const int n = s.iNumRuns;
    const int p = s.Contrasts.count() + 1;
    std::vector<double> x(size_t(n) * size_t(p));
    std::vector<double> y(static_cast<size_t>(n));
    for (int run = 1; run <= n; ++run) {
        double* row = &x[size_t(run - 1) * size_t(p)];
        row[0] = 1;
        for (int j = 1; j < p; ++j)
            row[j] = s.Contrasts.item(j)->fGetLevel(run);
        y[size_t(run - 1)] = st.SampAvgRV(run);
    }
    std::vector<double> a(size_t(p) * size_t(p), 0.0), b(size_t(p), 0.0);
    for (int run = 0; run < n; ++run) {
        const double* row = &x[size_t(run) * size_t(p)];
        for (int i = 0; i < p; ++i) {
            b[size_t(i)] += Reps * row[i] * y[size_t(run)];
            for (int j = 0; j <= i; ++j)
                a[size_t(i) * size_t(p) + size_t(j)] += Reps * row[i] * row[j];
        }
    }
    // A = L L' in place (lower triangle), then z = L^-1 b.
    for (int j = 0; j < p; ++j) {
        double d = a[size_t(j) * size_t(p) + size_t(j)];
        for (int k = 0; k < j; ++k)
            d -= a[size_t(j) * size_t(p) + size_t(k)] * a[size_t(j) * size_t(p) + size_t(k)];
        const double l = std::sqrt(d);
        a[size_t(j) * size_t(p) + size_t(j)] = l;
        for (int i = j + 1; i < p; ++i) {
            double v = a[size_t(i) * size_t(p) + size_t(j)];
            for (int k = 0; k < j; ++k)
                v -= a[size_t(i) * size_t(p) + size_t(k)] * a[size_t(j) * size_t(p) + size_t(k)];
            a[size_t(i) * size_t(p) + size_t(j)] = v / l;
        }
    }
    std::vector<double> ss(static_cast<size_t>(p));
    for (int i = 0; i < p; ++i) {
        double v = b[size_t(i)];
        for (int k = 0; k < i; ++k)
            v -= a[size_t(i) * size_t(p) + size_t(k)] * b[size_t(k)];
        b[size_t(i)] = v / a[size_t(i) * size_t(p) + size_t(i)];
        ss[size_t(i)] = b[size_t(i)] * b[size_t(i)];
    }
    return ss;
}

} // namespace

static void BM_AnovaTable2to10x3(benchmark::State& state) {
    auto s = replicatedFullFactorial();
    if (!s) {
        state.SkipWithError("the full factorial could not be built");
        return;
    }
    Statistics st;
    if (!st.Compute(*s)) state.SkipWithError("no statistics");
    size_t rows = 0;
    for (auto _ : state) {
        AnovaTable t = ComputeANOVA(*s, st);
        rows = size_t(t.grid.rows);
        benchmark::DoNotOptimize(t.lines.data());
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AnovaTable2to10x3)->Unit(benchmark::kMillisecond);

static void BM_LeastSquares2to10x3(benchmark::State& state) {
    auto s = replicatedFullFactorial();
    if (!s) {
        state.SkipWithError("the full factorial could not be built");
        return;
    }
    Statistics st;
    s->ConfigureRV(s->ANOVA_sRVkey);
    st.ComputeRV(*s);
    std::vector<double> ss;
    for (auto _ : state) {
        ss = leastSquaresSS(*s, st);
        benchmark::DoNotOptimize(ss.data());
    }
    // The largest relative difference from the table's own sums of squares.
    Statistics all;
    all.Compute(*s);
    const AnovaTable t = ComputeANOVA(*s, all);
    double worst = 0;
    size_t j = 1;
    for (const AnovaLine& l : t.lines)
        if (l.kind == AnovaLine::Kind::Contrast && j < ss.size()) {
            worst = std::max(worst, std::fabs(l.ss - ss[j]) / std::max(1.0, ss[j]));
            ++j;
        }
    state.counters["maxRelDiff"] = worst;
}
BENCHMARK(BM_LeastSquares2to10x3)->Unit(benchmark::kMillisecond);

// The ANOM page of the same study: the one-way pair over 1024 runs and four
// main effects, each look-up opening the tables afresh.
static void BM_AnomPage2to10x3(benchmark::State& state) {
    auto s = replicatedFullFactorial();
    if (!s) {
        state.SkipWithError("the full factorial could not be built");
        return;
    }
    s->ANOM_sRVkey = QStringLiteral("v1");
    s->ANOM_fAlpha = 0.05f;
    Statistics st;
    ChartPage page;
    for (auto _ : state) {
        page.gphStart();
        SetupANOM(page, *s, st, QStringLiteral("1WX,1WR,f1,f2,f3,f4"));
        benchmark::DoNotOptimize(page.Charts.count());
    }
    state.counters["charts"] = double(page.Charts.count());
}
BENCHMARK(BM_AnomPage2to10x3)->Unit(benchmark::kMillisecond);

// The least significant difference among the 1024 run averages.
static void BM_PairwiseLsd2to10x3(benchmark::State& state) {
    auto s = replicatedFullFactorial();
    if (!s) {
        state.SkipWithError("the full factorial could not be built");
        return;
    }
    s->PAIRWISE_sRVkey = QStringLiteral("v1");
    s->PAIRWISE_fAlpha = 0.05f;
    s->PAIRWISE_iAlgorithm = 0;
    Statistics st;
    ChartPage page;
    size_t lines = 0;
    for (auto _ : state) {
        page.gphStart();
        Pairwise(page, *s, st);
        lines = page.Charts.count() ? page.Charts.item(1)->LinePoints.size() / 2 : 0;
    }
    state.counters["groups"] = double(lines);
}
BENCHMARK(BM_PairwiseLsd2to10x3)->Unit(benchmark::kMillisecond);

// The rank order of the 3072 single observations, with the colour scale of
// every factor: the rank-order window fills its grid from it.
static void BM_RankOrder2to10x3(benchmark::State& state) {
    auto s = replicatedFullFactorial();
    if (!s) {
        state.SkipWithError("the full factorial could not be built");
        return;
    }
    Statistics st;
    size_t rows = 0;
    for (auto _ : state)
        rows = RankRuns(*s, st, QStringLiteral("v1"), false).size();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RankOrder2to10x3)->Unit(benchmark::kMillisecond);
