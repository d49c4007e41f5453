// The regression fit of a large model: the 2^10 full factorial with 2
// replications (2,048 rows) and every two-factor interaction (56 terms),
// coded (one pass) and uncoded (two passes), beside a plain Householder QR
// of the same model written here, its matrix built from the study's runs.
// One pass of the fit (its statistics, standard errors and hat values
// included) should stay within twice the plain QR. The regression table of
// that study (the fit and its 2,048 residual rows) must stay interactive:
// well under 100 ms.

#include "analysis/regresstable.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/respvar.h"
#include "model/study.h"
#include "stats/regress.h"
#include "stats/statistics.h"
#include "twolevelstudy.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace vx;

namespace {

// The table's captions come from the text catalogue beside the program.
struct UseBuiltCatalogue {
    UseBuiltCatalogue() {
        OpenLanguage(QStringLiteral(VARIDEX_BIN_DIR "/VRXlang.db"), QStringLiteral("English"));
    }
} useBuiltCatalogue;

constexpr int Factors = 10;
constexpr int Reps = 2;

// The full factorial in standard order (factor 1 fastest), factors at 10 and
// 20, one response filled with a trend and a deterministic scatter, and the
// model of the constant, the main effects and every two-factor interaction.
std::shared_ptr<Study> largeStudy(int flags) {
    auto s = std::make_shared<Study>();
    bench::TwoLevelProblem(*s, Factors, 0.0f);

    const int runs = 1 << Factors;
    for (int r = 0; r < runs; ++r) {
        auto t = std::make_shared<Treatment>();
        t->SetZero(Factors);
        for (int f = 0; f < Factors; ++f)
            t->SetLevel(f + 1, 1 + ((r >> f) & 1));
        s->Treatments.add(t);
    }
    s->sDesignName = QStringLiteral("1024-run Full factorial");
    s->iNumRuns = int16_t(runs);
    s->iReps = Reps;
    s->SetDataArray();
    bench::FillTrend(*s, Factors);

    auto add = [&](const QString& code) {
        auto t = std::make_shared<Rterm>();
        t->sTerm = code;
        s->REGRESS_Rterms.add(t);
    };
    add(QStringLiteral("0"));
    for (int i = 1; i <= Factors; ++i)
        add(QString::number(i));
    for (int i = 1; i <= Factors; ++i)
        for (int j = i + 1; j <= Factors; ++j)
            add(QStringLiteral("%1,%2").arg(i).arg(j));
    s->REGRESS_sRVkey = QStringLiteral("v1");
    s->REGRESS_iFlag = int16_t(flags);
    return s;
}

// Least squares of the observations on the model's columns in coded units,
// by Householder QR and back substitution, the model matrix built from the
// runs' level codes.
std::vector<double> plainQR(const Study& s) {
    std::vector<std::pair<int, int>> terms; // (i, j): 0 none
    terms.push_back({0, 0});
    for (int i = 1; i <= Factors; ++i)
        terms.push_back({i, 0});
    for (int i = 1; i <= Factors; ++i)
        for (int j = i + 1; j <= Factors; ++j)
            terms.push_back({i, j});
    const int p = int(terms.size());
    std::vector<double> y;
    std::vector<int> runOf;
    for (int run = 1; run <= s.iNumRuns; ++run)
        for (int rep = 1; rep <= s.iReps; ++rep) {
            y.push_back(s.GetData(1, run, rep));
            runOf.push_back(run);
        }
    const int n = int(y.size());
    std::vector<double> a(size_t(n) * p);
    for (int r = 0; r < n; ++r) {
        double code[Factors + 1];
        for (int f = 1; f <= Factors; ++f)
            code[f] = s.GetTreatmentLevel(f, runOf[r]) == 2 ? 1 : -1;
        for (int j = 0; j < p; ++j) {
            const auto [f, g] = terms[j];
            a[size_t(j) * n + r] = (f ? code[f] : 1.0) * (g ? code[g] : 1.0);
        }
    }
    std::vector<double> d(p);
    for (int k = 0; k < p; ++k) {
        double* v = &a[size_t(k) * n + k];
        const int m = n - k;
        double ss = 0;
        for (int i = 0; i < m; ++i)
            ss += v[i] * v[i];
        const double alpha = v[0] > 0 ? -std::sqrt(ss) : std::sqrt(ss);
        const double tau = 1.0 / (ss - alpha * v[0]);
        v[0] -= alpha;
        for (int j = k + 1; j < p; ++j) {
            double* c = &a[size_t(j) * n + k];
            double dot = 0;
            for (int i = 0; i < m; ++i)
                dot += v[i] * c[i];
            dot *= tau;
            for (int i = 0; i < m; ++i)
                c[i] -= dot * v[i];
        }
        double dot = 0;
        for (int i = 0; i < m; ++i)
            dot += v[i] * y[size_t(k + i)];
        dot *= tau;
        for (int i = 0; i < m; ++i)
            y[size_t(k + i)] -= dot * v[i];
        d[k] = alpha;
    }
    std::vector<double> beta(p);
    for (int i = p - 1; i >= 0; --i) {
        double t = y[i];
        for (int j = i + 1; j < p; ++j)
            t -= a[size_t(j) * n + i] * beta[j];
        beta[i] = t / d[i];
    }
    return beta;
}

void fit(benchmark::State& state, int flags) {
    auto s = largeStudy(flags);
    Statistics stats;
    Regress model;
    for (auto _ : state) {
        const RegressResult r = FitStudyModel(model, *s, stats);
        if (!r) {
            state.SkipWithError(r.reason.toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(model.fRSquared);
    }
    state.counters["rows"] = double(model.rows().size());
    state.counters["terms"] = model.NumTerms();
    // The coded coefficients against the plain QR's.
    if (flags & RegressCoded) {
        const std::vector<double> beta = plainQR(*s);
        double worst = 0;
        for (int i = 1; i <= model.NumTerms(); ++i)
            worst = std::max(worst, std::fabs(model.GetBeta(i) - beta[size_t(i - 1)]));
        state.counters["maxDiff"] = worst;
    }
}

void table(benchmark::State& state, int flags) {
    auto s = largeStudy(flags);
    Statistics stats;
    int rows = 0;
    for (auto _ : state) {
        const RegressTable t = ComputeRegressionTable(*s, stats);
        if (!t.error.isEmpty()) {
            state.SkipWithError(t.error.toUtf8().constData());
            break;
        }
        rows = t.grid.rows;
        benchmark::DoNotOptimize(t.grid.cells.data());
    }
    state.counters["tableRows"] = rows;
}

} // namespace

BENCHMARK_CAPTURE(table, RegressionTableCoded, int(RegressCoded))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(table, RegressionTableUncoded, 0)->Unit(benchmark::kMillisecond);

static void BM_RegressComputeCoded(benchmark::State& state) {
    fit(state, RegressCoded);
}
BENCHMARK(BM_RegressComputeCoded)->Unit(benchmark::kMillisecond);

static void BM_RegressComputeUncoded(benchmark::State& state) {
    fit(state, 0);
}
BENCHMARK(BM_RegressComputeUncoded)->Unit(benchmark::kMillisecond);

static void BM_PlainHouseholderQR(benchmark::State& state) {
    auto s = largeStudy(RegressCoded);
    for (auto _ : state) {
        const std::vector<double> beta = plainQR(*s);
        benchmark::DoNotOptimize(beta.data());
    }
}
BENCHMARK(BM_PlainHouseholderQR)->Unit(benchmark::kMillisecond);
