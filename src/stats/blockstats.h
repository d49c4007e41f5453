#pragma once
// BlockStats: the additive analysis of variance of a study's run averages for
// designs whose runs cross a treatment factor with blocking factors: study
// factor 1 (treatments) with factor 2 (blocks) in a randomised block design
// (Compute1), or factors 1, 2 and 3 (treatments, rows, columns) in a Latin
// square (Compute2). It reads the run averages of the response column last
// computed with Statistics::ComputeRV.
//
// Only runs with an average enter, and every count follows what entered: a
// level's mean is taken over its runs that have an average, a factor's
// degrees of freedom are its levels with such runs less one, and the total's
// the runs with an average less one. With every run present this is the
// classical analysis of a complete layout (level means over the other
// factor's levels, error by subtraction). When runs are missing the additive
// model is fitted by least squares (alternating level means until they
// settle), the blocking factors are taken first and the treatments adjusted
// for them, so the sources still add up to the total; the error's degrees of
// freedom are what is left of the total's.
//
// Level codes 1 to 8 of a factor are its levels. A run with any other code
// (a centre run, code 0) still enters the total and the grand mean but no
// factor's sum of squares. Sums are kept in double precision and centred on
// the grand mean, so large averages with small differences keep their sums
// of squares; the results are stored in single precision.

#include <array>
#include <vector>

namespace vx {

class Statistics;
class Study;

class BlockStats {
public:
    float fTreatDF = 0, fTreatSS = 0; // factor 1
    float fBlockDF = 0, fBlockSS = 0; // factor 2 (the rows of a Latin square)
    float fColmnDF = 0, fColmnSS = 0; // factor 3; Compute2 only
    float fErrorDF = 0, fErrorSS = 0;
    float fTotalDF = 0, fTotalSS = 0;

    // Treatments (factor 1) against blocks (factor 2). Leaves fColmnDF and
    // fColmnSS as they were.
    void Compute1(const Study& study, const Statistics& stats);
    // A Latin square: treatments (1), rows (2) and columns (3).
    void Compute2(const Study& study, const Statistics& stats);

    // What the additive model of the last Compute1 or Compute2 predicts for
    // the run: the grand mean plus the effects of the run's levels. For a
    // complete layout that is the sum of the run's level means less the grand
    // mean once (Compute1) or twice (Compute2). Raises "Subscript out of
    // range" for a run outside the last computation.
    double GetPredicted1(int run) const { return predicted(run); }
    double GetPredicted2(int run) const { return predicted(run); }

private:
    void compute(const Study& study, const Statistics& stats, int factors);
    double predicted(int run) const;

    static constexpr int MaxCode = 8;
    double m_grand = 0;
    int m_factors = 0;
    // Per factor: the effect of each level code (index 0 unused).
    std::array<std::array<double, MaxCode + 1>, 3> m_effect{};
    // Per run of the last computation: its level code of each factor.
    std::vector<std::array<int, 3>> m_codes;
};

} // namespace vx
