#pragma once
// Double-precision references for the figures the analyses state, computed
// by the test from the stored singles alone, each by the textbook formula
// named beside it. They share nothing with the program's own arithmetic
// but the data and the design (the runs' levels and the contrasts'
// coefficients, which are the design's definition, not a computation).

#include "model/study.h"
#include "platform/specialvalues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vx::test::reference {

// How an analysis reads a stored single: as the decimal number that its
// shortest text names, the value typed (the run statistics behind ANOVA
// and the pairwise comparison: 250000.16f is 250000.16), or as the single
// itself (the regression: 250000.15625).
enum class Reading { Decimal, Single };

inline double readSingle(float y, Reading how) {
    if (how == Reading::Single) return y;
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, y, std::chars_format::scientific).ptr;
    double d = y;
    std::from_chars(buf, end, d);
    return d;
}

// The good observations of one response (position r in StudyRespVars) run
// by run, as the analysis reads the stored singles; runs[0] unused.
struct Observations {
    std::vector<std::vector<double>> runs;
    int count = 0;

    static Observations of(const Study& s, int r, Reading how) {
        Observations o;
        o.runs.resize(size_t(std::max<int>(s.iNumRuns, 0)) + 1);
        for (int run = 1; run <= s.iNumRuns; ++run)
            for (int k = 1; k <= s.iReps; ++k) {
                const float y = s.GetData(r, run, k);
                if (y == MissingValue) continue;
                o.runs[size_t(run)].push_back(readSingle(y, how));
                ++o.count;
            }
        return o;
    }
    int n(int run) const { return int(runs[size_t(run)].size()); }
    // The run's mean, two-pass; MissingValue without an observation.
    double mean(int run) const {
        const auto& v = runs[size_t(run)];
        if (v.empty()) return MissingValue;
        double sum = 0;
        for (double y : v) sum += y;
        return sum / double(v.size());
    }
    // The sum of squares about the run's mean (two-pass, so that data at a
    // large offset keep their spread).
    double within(int run) const {
        const auto& v = runs[size_t(run)];
        if (v.size() < 2) return 0;
        const double m = mean(run);
        double ss = 0;
        for (double y : v) ss += (y - m) * (y - m);
        return ss;
    }
    double grandMean() const {
        double sum = 0;
        for (const auto& v : runs)
            for (double y : v) sum += y;
        return count ? sum / count : 0;
    }
    // Every observation about the grand mean.
    double totalSS() const {
        const double g = grandMean();
        double ss = 0;
        for (const auto& v : runs)
            for (double y : v) ss += (y - g) * (y - g);
        return ss;
    }
    // The pooled within-run sum of squares and its degrees of freedom, one
    // per observation less one per run that has any.
    double sse() const {
        double ss = 0;
        for (int run = 1; run < int(runs.size()); ++run) ss += within(run);
        return ss;
    }
    int errorDF() const {
        int df = 0;
        for (int run = 1; run < int(runs.size()); ++run) df += std::max(n(run) - 1, 0);
        return df;
    }
    // Between runs: sum of n_i (mean_i - grand mean)^2 over the runs with an
    // observation (the one-way ANOVA, Montgomery, Design and Analysis of
    // Experiments, 8th ed., eq. 3.6).
    double betweenSS() const {
        const double g = grandMean();
        double ss = 0;
        for (int run = 1; run < int(runs.size()); ++run)
            if (n(run) > 0) ss += n(run) * (mean(run) - g) * (mean(run) - g);
        return ss;
    }
    int groups() const {
        int g = 0;
        for (int run = 1; run < int(runs.size()); ++run) g += n(run) > 0;
        return g;
    }
};

// A linear contrast of run values y_i with weights n_i (the run's
// observations for averages, 1 for a measure per run), over the runs that
// have a value. Its sum of squares is (sum c_i y_i)^2 / sum(c_i^2 / n_i)
// (Montgomery, eq. 3.29) of the contrast centred over those runs, so that
// neither its own mean nor the data's level enters; its effect is the
// |c|-weighted mean of y where c > 0 less that where c < 0, the difference of
// the averages at a +-1 contrast's two levels (Montgomery, eq. 6.1).
struct ContrastFigures {
    double ss = 0;
    double effect = MissingValue;
    bool estimable = false;
};

inline ContrastFigures contrastOf(const std::vector<double>& c, const std::vector<double>& y,
                                  const std::vector<double>& n) {
    ContrastFigures out;
    double cMean = 0, yMean = 0, csum = 0;
    int m = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!(n[i] > 0)) continue;
        cMean += c[i];
        yMean += y[i];
        csum += c[i] * c[i] / n[i];
        ++m;
    }
    if (m == 0) return out;
    cMean /= m;
    yMean /= m;
    double num = 0, den = 0, plus = 0, plusW = 0, minus = 0, minusW = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        if (!(n[i] > 0)) continue;
        const double d = c[i] - cMean;
        num += d * (y[i] - yMean);
        den += d * d / n[i];
        if (c[i] > 0) {
            plus += c[i] * y[i];
            plusW += c[i];
        } else if (c[i] < 0) {
            minus -= c[i] * y[i];
            minusW -= c[i];
        }
    }
    out.estimable = den > 1e-12 * csum;
    if (out.estimable) out.ss = num * num / den;
    if (plusW > 0 && minusW > 0) out.effect = plus / plusW - minus / minusW;
    return out;
}

// The regularized incomplete beta function I_x(a, b) by its continued
// fraction (Press et al., Numerical Recipes, 3rd ed., section 6.4, betacf by
// the modified Lentz method).
inline double incompleteBeta(double a, double b, double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    const auto fraction = [](double a, double b, double x) {
        constexpr double Tiny = 1e-300;
        const double qab = a + b, qap = a + 1, qam = a - 1;
        double c = 1, d = 1 - qab * x / qap;
        if (std::fabs(d) < Tiny) d = Tiny;
        d = 1 / d;
        double h = d;
        for (int m = 1; m <= 10000; ++m) {
            const int m2 = 2 * m;
            double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
            d = 1 + aa * d;
            if (std::fabs(d) < Tiny) d = Tiny;
            c = 1 + aa / c;
            if (std::fabs(c) < Tiny) c = Tiny;
            d = 1 / d;
            h *= d * c;
            aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
            d = 1 + aa * d;
            if (std::fabs(d) < Tiny) d = Tiny;
            c = 1 + aa / c;
            if (std::fabs(c) < Tiny) c = Tiny;
            d = 1 / d;
            const double del = d * c;
            h *= del;
            if (std::fabs(del - 1) < 1e-16) break;
        }
        return h;
    };
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) return front * fraction(a, b, x) / a;
    return 1 - front * fraction(b, a, 1 - x) / b;
}

// P(F > f) on d1 and d2 degrees of freedom (Abramowitz and Stegun 26.6.2).
inline double upperF(double f, double d1, double d2) {
    if (!(f > 0)) return 1;
    return incompleteBeta(d2 / 2, d1 / 2, d2 / (d2 + d1 * f));
}

// P(|T| > t) on df degrees of freedom (Abramowitz and Stegun 26.7.1).
inline double twoSidedT(double t, double df) {
    return incompleteBeta(df / 2, 0.5, df / (df + t * t));
}

// Ordinary least squares by Householder QR (Golub and Van Loan, Matrix
// Computations, 4th ed., algorithms 5.1.1 and 5.3.2): coefficients, fitted
// values, residuals, hat values (the squared rows of the thin Q), the
// residual mean square, standard errors from R^-1 and the R-squared values
// about the mean of y. x holds n rows of p columns.
struct LeastSquares {
    std::vector<double> beta, fitted, residual, hat, se;
    double sse = 0, mse = 0, rsq = 0, rsqAdj = 0;
    bool ok = false;

    static LeastSquares fit(std::vector<std::vector<double>> x, const std::vector<double>& y) {
        LeastSquares out;
        const size_t n = x.size(), p = n ? x[0].size() : 0;
        if (n <= p || p == 0) return out;
        // Householder vectors kept below the diagonal.
        std::vector<std::vector<double>> a = x;
        std::vector<double> qty = y;
        std::vector<std::vector<double>> vs;
        for (size_t k = 0; k < p; ++k) {
            double norm = 0;
            for (size_t i = k; i < n; ++i) norm += a[i][k] * a[i][k];
            norm = std::sqrt(norm);
            if (norm == 0) return out;
            const double alpha = a[k][k] > 0 ? -norm : norm;
            std::vector<double> v(n, 0.0);
            for (size_t i = k; i < n; ++i) v[i] = a[i][k];
            v[k] -= alpha;
            double vv = 0;
            for (size_t i = k; i < n; ++i) vv += v[i] * v[i];
            const auto reflect = [&](auto&& get) {
                double dot = 0;
                for (size_t i = k; i < n; ++i) dot += v[i] * get(i);
                const double f = 2 * dot / vv;
                for (size_t i = k; i < n; ++i) get(i) -= f * v[i];
            };
            for (size_t j = k; j < p; ++j) reflect([&](size_t i) -> double& { return a[i][j]; });
            reflect([&](size_t i) -> double& { return qty[i]; });
            vs.push_back(std::move(v));
        }
        // R beta = (Q'y) top; a rank-deficient R is no fit.
        double largest = 0;
        for (size_t k = 0; k < p; ++k) largest = std::max(largest, std::fabs(a[k][k]));
        for (size_t k = 0; k < p; ++k)
            if (std::fabs(a[k][k]) < 1e-10 * largest) return out;
        out.beta.assign(p, 0.0);
        for (size_t k = p; k-- > 0;) {
            double s = qty[k];
            for (size_t j = k + 1; j < p; ++j) s -= a[k][j] * out.beta[j];
            out.beta[k] = s / a[k][k];
        }
        // Residuals from the lower part of Q'y, taken back through Q: exact
        // to the data's own rounding however large the fitted level.
        std::vector<double> e(n, 0.0);
        for (size_t i = p; i < n; ++i) e[i] = qty[i];
        std::vector<std::vector<double>> q(n, std::vector<double>(p, 0.0));
        for (size_t j = 0; j < p; ++j) q[j][j] = 1;
        for (size_t k = vs.size(); k-- > 0;) {
            const std::vector<double>& v = vs[k];
            double vv = 0;
            for (size_t i = k; i < n; ++i) vv += v[i] * v[i];
            double dot = 0;
            for (size_t i = k; i < n; ++i) dot += v[i] * e[i];
            for (size_t i = k; i < n; ++i) e[i] -= 2 * dot / vv * v[i];
            for (size_t j = 0; j < p; ++j) {
                double d = 0;
                for (size_t i = k; i < n; ++i) d += v[i] * q[i][j];
                for (size_t i = k; i < n; ++i) q[i][j] -= 2 * d / vv * v[i];
            }
        }
        out.residual = e;
        out.fitted.resize(n);
        out.hat.resize(n);
        for (size_t i = 0; i < n; ++i) {
            out.fitted[i] = y[i] - e[i];
            double h = 0;
            for (size_t j = 0; j < p; ++j) h += q[i][j] * q[i][j];
            out.hat[i] = h;
        }
        for (size_t i = p; i < n; ++i) out.sse += qty[i] * qty[i];
        out.mse = out.sse / double(n - p);
        // (R'R)^-1 = R^-1 R^-T: the diagonal from the rows of R^-1.
        std::vector<std::vector<double>> rinv(p, std::vector<double>(p, 0.0));
        for (size_t j = 0; j < p; ++j) {
            rinv[j][j] = 1 / a[j][j];
            for (size_t i = j; i-- > 0;) {
                double s = 0;
                for (size_t k = i + 1; k <= j; ++k) s += a[i][k] * rinv[k][j];
                rinv[i][j] = -s / a[i][i];
            }
        }
        out.se.resize(p);
        for (size_t i = 0; i < p; ++i) {
            double d = 0;
            for (size_t j = i; j < p; ++j) d += rinv[i][j] * rinv[i][j];
            out.se[i] = std::sqrt(d * out.mse);
        }
        double mean = 0;
        for (double v : y) mean += v;
        mean /= double(n);
        double sst = 0;
        for (double v : y) sst += (v - mean) * (v - mean);
        out.rsq = 1 - out.sse / sst;
        out.rsqAdj = 1 - (1 - out.rsq) * double(n - 1) / double(n - p);
        out.ok = true;
        return out;
    }
};

} // namespace vx::test::reference
