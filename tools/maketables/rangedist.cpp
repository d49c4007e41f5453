#include "rangedist.h"

#include "normal.h"
#include "quadrature.h"

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace maketables {

namespace {
// Beyond 9 standard deviations phi is below 1e-18: nothing of any integrand
// here lies outside [-9, 9].
constexpr double XLimit = 9.0;
constexpr int XPanels = 36;

double upperRangeTail(double w, int n) {
    // P(R > w) <= P(some |Z| > w / 2).
    return 2.0 * n * upperTail(w / 2.0);
}
} // namespace

double rangeCdf(double w, int n) {
    if (w <= 0.0) return 0.0;
    const double f = integrate(
        [&](double x) { return phi(x) * std::pow(between(x, x + w), n - 1); }, -XLimit,
        XLimit, XPanels);
    return n * f;
}

GridCdf rangeCdfGrid(int n) {
    const double step = 0.01;
    double top = 1.0;
    while (upperRangeTail(top, n) > 1e-14) top += 1.0;
    const long count = std::lround(top / step) + 1;
    std::vector<double> values(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) values[static_cast<size_t>(i)] = rangeCdf(i * step, n);
    return GridCdf(step, std::move(values));
}

RangeMoments rangeMoments(int n) {
    const double d2 = integrate(
        [&](double x) {
            return 1.0 - std::pow(Phi(x), n) - std::pow(upperTail(x), n);
        },
        -XLimit, XLimit, XPanels);
    double top = 1.0;
    while (upperRangeTail(top, n) > 1e-17) top += 1.0;
    const double r2 = integrate([&](double w) { return 2.0 * w * (1.0 - rangeCdf(w, n)); }, 0.0,
                                top, static_cast<int>(4 * top));
    return {d2, std::sqrt(r2 - d2 * d2)};
}

double chiMeanFactor(double v) {
    // Gamma(v/2) / Gamma(v/2 + 1/2) without overflow or cancellation.
    return std::sqrt(2.0 / v) / boost::math::tgamma_delta_ratio(v / 2.0, 0.5);
}

ChiFit patnaik(const RangeMoments& m, int k) {
    // The squared coefficient of variation of the mean range must equal that
    // of chi_v / sqrt(v), 1 / c^2 - 1 with c its mean; it falls as v grows.
    const double target = m.d3 * m.d3 / (k * m.d2 * m.d2);
    auto excess = [&](double v) {
        const double c = chiMeanFactor(v);
        return 1.0 / (c * c) - 1.0 - target;
    };
    double lo = 0.01, hi = 1.0;
    while (excess(hi) > 0.0) hi *= 2.0;
    std::uintmax_t iters = 200;
    const auto r = boost::math::tools::toms748_solve(
        excess, lo, hi, boost::math::tools::eps_tolerance<double>(50), iters);
    const double v = 0.5 * (r.first + r.second);
    return {v, m.d2 / chiMeanFactor(v)};
}

} // namespace maketables
