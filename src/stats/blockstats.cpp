/*
 * Splits the variation of the run averages among treatments, blocks and, for three factors,
 * columns. compute() gathers level codes and averages, then fits a growing series of additive
 * models; the drop in residual sum of squares as a factor joins is that factor's share. The last
 * and fullest fit leaves its mean and effects in the members, along with the codes of the runs,
 * and predicted() reads them, so a computation has to come first.
 */
#include "stats/blockstats.h"

#include "model/study.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <cmath>

namespace vx {

namespace {

// Codes are indexed from 0: treatments, then blocks, then columns.
struct Obs {
    double y;
    std::array<int, 3> code; // 1..8, or 0 when the run is at no level of the factor
};

// The additive model mu + the effects of the listed factors, fitted by
// alternating level means. With every combination present the factors are
// orthogonal and the first sweep is already the least-squares fit; missing
// runs need more sweeps, each of which lowers the residual sum of squares.
struct AdditiveFit {
    double mu = 0;
    std::array<std::array<double, 9>, 3> effect{};

    // Adds all three factors whatever the model, which works because fit() zeroes the effects of
    // factors not listed.
    double fitted(const Obs& o) const {
        double f = mu;
        for (int k = 0; k < 3; ++k)
            if (o.code[size_t(k)] > 0) f += effect[size_t(k)][size_t(o.code[size_t(k)])];
        return f;
    }

    // Returns the residual sum of squares.
    double fit(const std::vector<Obs>& obs, const std::vector<int>& factors) {
        // mu needs no reset: the first step of a sweep derives it from the observations and
        // effects alone.
        effect = {};
        constexpr int MaxSweeps = 1000;
        for (int sweep = 0; sweep < MaxSweeps; ++sweep) {
            double change = 0;
            double sum = 0;
            for (const Obs& o : obs)
                sum += o.y - (fitted(o) - mu);
            // obs must not be empty; compute() calls fit() only when n > 0.
            const double newMu = sum / double(obs.size());
            change = std::max(change, std::fabs(newMu - mu));
            mu = newMu;
            for (int k : factors) {
                std::array<double, 9> s{};
                std::array<int, 9> n{};
                for (const Obs& o : obs) {
                    const int c = o.code[size_t(k)];
                    if (c <= 0) continue;
                    // The residual with this factor's own effect put back. With y = 15, mu = 10, a
                    // block effect of 2 and an own effect of 1, fitted is 13 and 15 - (13 - 1) = 3
                    // goes into the level's mean.
                    s[size_t(c)] += o.y - (fitted(o) - effect[size_t(k)][size_t(c)]);
                    ++n[size_t(c)];
                }
                for (int c = 1; c <= 8; ++c) {
                    // A level without observations gets effect 0 instead of a division by zero.
                    const double e = n[size_t(c)] ? s[size_t(c)] / n[size_t(c)] : 0.0;
                    change = std::max(change, std::fabs(e - effect[size_t(k)][size_t(c)]));
                    effect[size_t(k)][size_t(c)] = e;
                }
            }
            // The tolerance grows with the mean: at mu = 1000 the largest change must be about
            // 1e-9 or less. Without that, the sweeps end at MaxSweeps with the values reached.
            if (sweep > 0 && change <= 1e-12 * (1.0 + std::fabs(mu))) break;
        }
        double rss = 0;
        for (const Obs& o : obs) {
            const double r = o.y - fitted(o);
            rss += r * r;
        }
        return rss;
    }
};

} // namespace

void BlockStats::Compute1(const Study& study, const Statistics& stats) {
    compute(study, stats, 2);
}

void BlockStats::Compute2(const Study& study, const Statistics& stats) {
    compute(study, stats, 3);
}

void BlockStats::compute(const Study& study, const Statistics& stats, int factors) {
    m_factors = factors;
    m_grand = 0;
    m_effect = {};
    // Codes are kept for runs without an average too, so these can still be predicted. With two
    // factors the third code stays 0 and adds nothing.
    m_codes.assign(size_t(std::max<int>(study.iNumRuns, 0)), {0, 0, 0});
    std::vector<Obs> obs;
    for (int run = 1; run <= study.iNumRuns; ++run) {
        std::array<int, 3>& codes = m_codes[size_t(run - 1)];
        for (int f = 0; f < factors; ++f) {
            int c = 0;
            try {
                c = study.GetTreatmentLevel(f + 1, run);
            } catch (const VxError&) {
            }
            // A level that could not be read or lies outside 1 to MaxCode becomes 0, which also
            // keeps it a valid index into the effect arrays.
            codes[size_t(f)] = c >= 1 && c <= MaxCode ? c : 0;
        }
        double y = MissingValue;
        try {
            y = stats.SampAvgRV(run);
        } catch (const VxError&) {
        }
        // A run whose average is missing or raised an error is left out of the fits and all
        // counts.
        if (y > MissingValue) obs.push_back({y, codes});
    }

    const int n = int(obs.size());
    std::array<int, 3> levels{};
    for (int f = 0; f < factors; ++f) {
        std::array<bool, MaxCode + 1> seen{};
        for (const Obs& o : obs)
            seen[size_t(o.code[size_t(f)])] = true;
        // Starts at 1 so that code 0 does not count as a level.
        for (int c = 1; c <= MaxCode; ++c)
            levels[size_t(f)] += seen[size_t(c)];
    }
    const auto df = [&](int f) { return float(std::max(levels[size_t(f)] - 1, 0)); };

    double total = 0;
    AdditiveFit fit;
    double ssTreat = 0, ssBlock = 0, ssColumn = 0;
    if (n > 0) {
        double sum = 0;
        for (const Obs& o : obs)
            sum += o.y;
        const double mean = sum / n;
        for (const Obs& o : obs)
            total += (o.y - mean) * (o.y - mean);
        // The blocking factors first, then the treatments adjusted for them.
        const double rssBlocks = fit.fit(obs, {1});
        ssBlock = total - rssBlocks;
        double rssBefore = rssBlocks;
        if (factors == 3) {
            const double rssRowsColumns = fit.fit(obs, {1, 2});
            ssColumn = rssBlocks - rssRowsColumns;
            rssBefore = rssRowsColumns;
        }
        // This fit must come last, since the grand mean and effects are taken from it below.
        const double rssFull = fit.fit(obs, factors == 3 ? std::vector<int>{1, 2, 0}
                                                          : std::vector<int>{1, 0});
        ssTreat = rssBefore - rssFull;
        m_grand = fit.mu;
        m_effect = fit.effect;
    }

    fTreatDF = df(0);
    fBlockDF = df(1);
    fTreatSS = float(ssTreat);
    fBlockSS = float(ssBlock);
    fTotalDF = float(std::max(n - 1, 0));
    fTotalSS = float(total);
    fErrorDF = fTotalDF - fTreatDF - fBlockDF;
    double error = total - ssTreat - ssBlock;
    if (factors == 3) {
        fColmnDF = df(2);
        fColmnSS = float(ssColumn);
        fErrorDF -= fColmnDF;
        error -= ssColumn;
    }
    // Differences of sums that agree to rounding can fall just below zero.
    fErrorSS = float(std::max(error, 0.0));
    // Sparse data can use up more than there is: 4 runs over 3 treatments and 3 blocks give 3 - 2
    // - 2 = -1, stored as 0.
    if (fErrorDF < 0) fErrorDF = 0;
}

double BlockStats::predicted(int run) const {
    // Before any computation m_codes is empty, so every run number raises the error.
    if (run < 1 || run > int(m_codes.size())) throw VxError::subscript();
    double f = m_grand;
    const std::array<int, 3>& codes = m_codes[size_t(run - 1)];
    for (int k = 0; k < m_factors; ++k)
        if (codes[size_t(k)] > 0) f += m_effect[size_t(k)][size_t(codes[size_t(k)])];
    return f;
}

} // namespace vx
