// The regression fit of a large model: the 2^10 full factorial with 2
// replications (2,048 rows) and every two-factor interaction (56 terms),
// coded (one pass) and uncoded (two passes), beside a plain Householder QR
// of the same model written here, its matrix built from the study's runs.
// One pass of the fit (its statistics, standard errors and hat values
// included) should stay within twice the plain QR. The regression table of
// that study (the fit and its 2,048 residual rows) must stay interactive:
// well under 100 ms.
//
// Each fit is checked once before it is timed: the coded coefficients
// against the plain QR's, and the uncoded fit against the coded one (the
// model is hierarchical, so both give the same predictions, R squared and t
// values of the interactions). A check that fails ends its benchmark with an
// error and the program with exit status 1, as does a refused fit. The counter agreeDigits is the
// number of significant digits the two agree to.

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

#include <algorithm>
#include <cmath>
#include <string>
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

// What the checks allow, as a share of the largest value compared: the
// double-precision coefficients of well-conditioned columns agree far
// closer than the first; the statistics, kept as singles, to about 1e-7.
constexpr double DoubleTolerance = 1e-9;
constexpr double SingleTolerance = 1e-5;

// A check or a fit failed: the exit status is 1.
bool failed = false;

// Ends the benchmark with an error when `got` and `want` differ by more
// than `tolerance` of the largest value; counts the digits to which they
// agree (the fewest of the checks of one benchmark).
bool selfCheck(benchmark::State& state, const std::string& what, const std::vector<double>& got,
               const std::vector<double>& want, double tolerance) {
    double worst = 0, scale = 0;
    const bool sameSize = got.size() == want.size();
    for (std::size_t i = 0; sameSize && i < got.size(); ++i) {
        worst = std::max(worst, std::fabs(got[i] - want[i]));
        scale = std::max({scale, std::fabs(got[i]), std::fabs(want[i])});
    }
    const double relative = scale > 0 ? worst / scale : worst;
    double digits = relative > 0 ? -std::log10(relative) : 17.0;
    if (const auto at = state.counters.find("agreeDigits"); at != state.counters.end())
        digits = std::min(digits, double(at->second.value));
    state.counters["agreeDigits"] = digits;
    if (sameSize && std::isfinite(relative) && relative <= tolerance) return true;
    failed = true;
    const std::string by = QString::number(relative, 'g', 3).toStdString();
    const std::string message = "self-check failed: " + what +
                                (sameSize ? " differ by " + by + " of the largest"
                                          : " differ in number");
    state.SkipWithError(message.c_str());
    return false;
}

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

std::vector<double> coefficients(const Regress& model) {
    std::vector<double> beta;
    for (int i = 1; i <= model.NumTerms(); ++i)
        beta.push_back(model.GetBeta(i));
    return beta;
}

// The figures of a fit of the hierarchical model that do not depend on the
// units: the predictions of every run, R squared, and the t values of the
// interactions (terms 12 on, the highest-order terms). Read at once, as the
// predictions read the coefficients the fit wrote to the study's terms.
struct UnitFree {
    std::vector<double> predictions, rSquared, interactionT;
    explicit UnitFree(const Regress& m) {
        const std::vector<double> p = m.EvaluateRuns();
        predictions.assign(p.begin() + 1, p.end());
        rSquared = {m.fRSquared};
        for (int i = Factors + 2; i <= m.NumTerms(); ++i)
            interactionT.push_back(m.GetStat(i, 3));
    }
};

// The uncoded fit against the coded fit of the same model.
bool unitsCheck(benchmark::State& state, const UnitFree& uncoded, const UnitFree& coded) {
    return selfCheck(state, "the uncoded and coded predictions", uncoded.predictions,
                     coded.predictions, SingleTolerance) &&
           selfCheck(state, "the uncoded and coded R squared", uncoded.rSquared, coded.rSquared,
                     SingleTolerance) &&
           selfCheck(state, "the uncoded and coded t values of the interactions",
                     uncoded.interactionT, coded.interactionT, SingleTolerance);
}

void fit(benchmark::State& state, int flags) {
    auto s = largeStudy(flags);
    Statistics stats;
    Regress model;
    const auto refused = [&](const RegressResult& r) {
        if (r) return false;
        failed = true;
        state.SkipWithError(r.reason.toUtf8().constData());
        return true;
    };
    if (flags & RegressCoded) {
        if (refused(FitStudyModel(model, *s, stats)) ||
            !selfCheck(state, "the coded coefficients and the plain QR's", coefficients(model),
                       plainQR(*s), DoubleTolerance))
            return;
    } else {
        model.Init(*s);
        if (refused(model.Compute(s->REGRESS_sRVkey, flags | RegressCoded, stats))) return;
        const UnitFree coded(model);
        if (refused(FitStudyModel(model, *s, stats)) ||
            !unitsCheck(state, UnitFree(model), coded))
            return;
    }
    for (auto _ : state) {
        if (refused(FitStudyModel(model, *s, stats))) break;
        benchmark::DoNotOptimize(model.fRSquared);
    }
    state.counters["rows"] = double(model.rows().size());
    state.counters["terms"] = model.NumTerms();
}

void table(benchmark::State& state, int flags) {
    auto s = largeStudy(flags);
    Statistics stats;
    int rows = 0;
    for (auto _ : state) {
        const RegressTable t = ComputeRegressionTable(*s, stats);
        if (!t.error.isEmpty()) {
            failed = true;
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

// The benchmarks, then exit status 1 when a check or a fit failed.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
