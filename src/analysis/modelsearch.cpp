// The best-model search over the candidate terms of a model type.

#include "analysis/modelsearch.h"

#include "model/rterm.h"
#include "model/study.h"
#include "platform/progress.h"
#include "platform/texthelpers.h"
#include "stats/leastsquares.h"
#include "stats/statistics.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace vx {

namespace {

// A model whose smallest pivot is within this factor of the alias tolerance,
// or whose residual sum of squares is below this share of the total, is
// refitted by Regress's own factorisation: the cross products lose about
// twice the digits of a factorisation of the columns, so near a refusal the
// two could disagree.
constexpr double NearAliasFactor = 1e4;
constexpr double NearExactShare = 1e-8;

// The most models handed on at once: a fit costs a few microseconds, a
// listed row several times that, so a whole event interval of fits would
// keep the list busy for far longer than the interval.
constexpr std::size_t ReportBlock = 1024;

bool finiteSingle(double x) {
    return std::isfinite(x) && std::fabs(x) <= std::numeric_limits<float>::max();
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

std::vector<SearchTerm> ModelSearch::MakeTermTable(const QStringList& texts,
                                                   const QStringList& codes) {
    std::vector<SearchTerm> table(std::min(texts.size(), codes.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i].text = texts[int(i)];
        table[i].code = codes[int(i)];
        table[i].bit = (i == 0 || i > 32) ? 0u : (1u << (i - 1));
    }
    for (SearchTerm& t : table) {
        QString list = t.code;
        while (!list.isEmpty()) {
            const QString f = PopCommaItem(list);
            for (const SearchTerm& j : table)
                if (j.code == f) {
                    t.need |= j.bit;
                    break;
                }
        }
    }
    return table;
}

bool ModelSearch::prepare(Study& study, const QString& rvKey, int modeBits, Statistics& stats) {
    Regress all;
    all.Init(study);
    all.ZapTerms();
    for (const SearchTerm& t : m_terms) {
        auto term = std::make_shared<Rterm>();
        term->sTerm = t.code;
        all.AddTerm(term);
    }
    m_refusal = all.CodedDesign(rvKey, modeBits, stats, m_design);
    if (!m_refusal) return false;

    m_n = static_cast<int>(m_design.rows.size());
    m_p = static_cast<int>(m_terms.size());
    m_coded = products(m_design.x);
    m_own = m_design.xOwn.empty() ? Products() : products(m_design.xOwn);
    return true;
}

ModelSearch::Products ModelSearch::products(const std::vector<double>& x) const {
    const int n = m_n, p = m_p;
    Products out;
    // Centred columns (the constant, column 0, is in every model, so each
    // model's elimination starts after it) and the response last.
    std::vector<double> centred(std::size_t(n) * (p + 1));
    out.ss.assign(p, 0.0);
    for (int j = 0; j <= p; ++j) {
        const double* col = j < p ? &x[std::size_t(j) * n] : m_design.y.data();
        double mean = 0;
        for (int r = 0; r < n; ++r)
            mean += col[r];
        mean /= n;
        double ss = 0;
        for (int r = 0; r < n; ++r) {
            centred[std::size_t(j) * n + r] = col[r] - mean;
            ss += col[r] * col[r];
        }
        if (j < p) out.ss[j] = ss;
    }
    out.cross.assign(std::size_t(p + 1) * (p + 1), 0.0);
    for (int a = 0; a <= p; ++a)
        for (int b = a; b <= p; ++b) {
            double s = 0;
            const double* ca = &centred[std::size_t(a) * n];
            const double* cb = &centred[std::size_t(b) * n];
            for (int r = 0; r < n; ++r)
                s += ca[r] * cb[r];
            out.cross[std::size_t(a) * (p + 1) + b] = out.cross[std::size_t(b) * (p + 1) + a] = s;
        }
    return out;
}

bool ModelSearch::eliminate(const std::vector<int>& cols, const Products& d, double& sse) const {
    // Gaussian elimination of the centred cross products of the model's
    // columns and the response: the k-th pivot is the residual sum of
    // squares of column k on the columns before it, the last one the
    // model's residual sum of squares.
    const int k = static_cast<int>(cols.size()) - 1; // columns besides the constant; y at k
    double a[MaxCandidates + 2][MaxCandidates + 2];
    const int stride = m_p + 1;
    for (int i = 0; i <= k; ++i) {
        const int ci = i < k ? cols[i + 1] : m_p;
        for (int j = i; j <= k; ++j) {
            const int cj = j < k ? cols[j + 1] : m_p;
            a[i][j] = d.cross[std::size_t(ci) * stride + cj];
        }
    }
    for (int c = 0; c < k; ++c) {
        const double pivot = a[c][c];
        const double ss = d.ss[cols[c + 1]];
        if (!(ss > 0) || !std::isfinite(pivot) ||
            pivot <= NearAliasFactor * Regress::AliasTolerance * ss)
            return false;
        for (int i = c + 1; i <= k; ++i) {
            const double f = a[c][i] / pivot;
            if (f == 0) continue;
            for (int j = i; j <= k; ++j)
                a[i][j] -= f * a[c][j];
        }
    }
    sse = a[k][k];
    return sse > NearExactShare * m_design.sst;
}

ModelSearch::Fit ModelSearch::fitExactly(const std::vector<int>& cols,
                                         const std::vector<double>& xs,
                                         double aliasTolerance) const {
    Fit out;
    const int n = m_n, p = static_cast<int>(cols.size());
    std::vector<double> x(std::size_t(n) * p);
    for (int j = 0; j < p; ++j)
        std::copy_n(&xs[std::size_t(cols[j]) * n], n, &x[std::size_t(j) * n]);
    const LeastSquares fit = fitLeastSquares(x, n, p, m_design.y, aliasTolerance, false);
    if (fit.refusedColumn) {
        out.result = RegressResult::refused(
            RegressRefusal::Aliased, Regress::aliasedReason(m_terms[cols[fit.refusedColumn - 1]].text),
            fit.refusedColumn);
        return out;
    }
    const RegressResult exact =
        RegressResult::refused(RegressRefusal::PerfectFit, Regress::perfectFitReason());
    if (fit.sse <= Regress::ExactFitShare * m_design.sumSq) {
        out.result = exact;
        return out;
    }
    const double mse = fit.sse / (n - p);
    if (float(mse) == 0.0f) {
        out.result = exact;
        return out;
    }
    for (int i = 0; i < p; ++i) {
        const double se = std::sqrt(std::fabs(fit.cDiag[i]) * mse);
        if (!(se > 0) || !finiteSingle(se) || !finiteSingle(fit.beta[i] / se)) {
            out.result = exact;
            return out;
        }
    }
    out.model.sse = fit.sse;
    out.model.fSSE = float(fit.sse);
    return out;
}

ModelSearch::Fit ModelSearch::fitMask(uint32_t mask) const {
    Fit out;
    std::vector<int> cols{0};
    for (int j = 1; j < m_p; ++j)
        if (mask & m_terms[j].bit) cols.push_back(j);
    const int p = static_cast<int>(cols.size());
    const int n = m_n;
    if (n - p <= 1) {
        out.result = RegressResult::refused(
            RegressRefusal::DegreesOfFreedom,
            QStringLiteral("Insufficent D.O.F. to compute this equation"));
        return out;
    }

    // The coded columns judge the aliases, as Regress's fit does; near a
    // refusal, or near an exact fit, Regress's own factorisation decides.
    double sse = 0;
    if (!eliminate(cols, m_coded, sse)) {
        out = fitExactly(cols, m_design.x, Regress::AliasTolerance);
        if (!out.result) return out;
        sse = out.model.sse;
    }
    // Uncoded, the figures are those of the fit in the factors' own units:
    // the same for a hierarchical model, another model for one that is not.
    if (!m_own.cross.empty() && !eliminate(cols, m_own, sse)) {
        out = fitExactly(cols, m_design.xOwn, 0.0);
        if (!out.result) return out;
        sse = out.model.sse;
    }

    const double mse = sse / (n - p);
    const double r2 = 1.0 - sse / m_design.sst;
    const double r2adj = 1.0 - (1.0 - r2) * (n - 1) / (n - p);
    SearchModel& m = out.model;
    m.mask = mask;
    m.sse = sse;
    m.fSSE = float(sse);
    m.fMSE = float(mse);
    m.fRSquared = float(r2);
    m.fRSquaredAdj = float(r2adj);
    m.numTerms = p;
    // The texts joined by ", ", made in one allocation: a search lists up
    // to a billion of them.
    qsizetype length = 0;
    for (int j = 1; j < p; ++j)
        length += m_terms[cols[j]].text.size() + 2;
    m.terms.reserve(length);
    for (int j = 1; j < p; ++j) {
        if (j > 1) m.terms += QLatin1String(", ");
        m.terms += m_terms[cols[j]].text;
    }
    return out;
}

ModelSearch::Outcome ModelSearch::Run(Study& study, const QString& rvKey, int modeBits,
                                      bool hierarchy, Statistics& stats,
                                      const std::function<void(std::size_t)>& newModels) {
    m_models.clear();
    m_best = -1;
    m_refusedCount = 0;
    m_firstRefusal.clear();
    m_refusal = {};
    const int n = static_cast<int>(m_terms.size());
    if (n < 2) return Outcome::NoCandidates;
    if (n - 1 > MaxCandidates) return Outcome::TooMany;
    if (!prepare(study, rvKey, modeBits, stats)) return Outcome::Refused;

    std::size_t reported = 0;
    auto report = [&] {
        if (newModels && reported < m_models.size()) newModels(reported);
        reported = m_models.size();
    };
    Progress& pr = progress();
    pr.begin();
    int64_t lastReport = nowMs();
    const uint32_t last = (1u << (n - 1)) - 1u;
    bool stopped = false;
    for (uint32_t mask = 1; mask <= last; ++mask) {
        bool skip = false;
        if (hierarchy)
            for (int j = 1; j < n && !skip; ++j)
                if ((mask & m_terms[j].bit) && m_terms[j].need &&
                    (m_terms[j].need & mask) != m_terms[j].need)
                    skip = true;
        if (!skip) {
            Fit f = fitMask(mask);
            if (f.result) {
                m_models.push_back(std::move(f.model));
            } else {
                if (m_refusedCount++ == 0) m_firstRefusal = f.result.reason;
            }
        }
        // New models are handed on at the event interval, and in blocks
        // small enough for the caller to list between two event passes.
        const int64_t now = nowMs();
        if (now - lastReport >= Progress::EventIntervalMs ||
            m_models.size() - reported >= ReportBlock) {
            report();
            lastReport = now;
        }
        if (!pr.step()) {
            stopped = true;
            break;
        }
    }
    if (!stopped) computeCp();
    report();
    return stopped ? Outcome::Stopped : Outcome::Completed;
}

void ModelSearch::computeCp() {
    if (m_models.empty()) return;
    // The reference is the last listed model: the full one whenever it fits.
    const SearchModel& full = m_models.back();
    const double reference = full.sse / (m_n - full.numTerms);
    if (!(reference > 0)) return;
    double best = 0;
    for (std::size_t i = 0; i < m_models.size(); ++i) {
        SearchModel& m = m_models[i];
        const double cp = m.sse / reference - m_n + 2.0 * m.numTerms;
        m.cp = float(cp);
        m.hasCp = true;
        if (m_best < 0 || cp < best) {
            best = cp;
            m_best = static_cast<int>(i);
        }
    }
}

} // namespace vx
