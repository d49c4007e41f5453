#include "maxdeviation.h"

#include "normal.h"
#include "quadrature.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace maketables {

namespace {

constexpr double Step = 0.005;

double gridTop(int k) {
    double top = 1.0;
    while (2.0 * k * upperTail(top) > 1e-14) top += 0.5;
    return top;
}

// (h * h)(x) for 0 <= x <= 2c.
double selfConvolution(double x, double c) {
    return std::exp(-0.25 * x * x) * (2.0 * Phi(Sqrt2 * (c - 0.5 * x)) - 1.0) /
           (2.0 * std::sqrt(Pi));
}

double cdfTwo(double c) { return 2.0 * Phi(Sqrt2 * c) - 1.0; }

double cdfThree(double c) {
    // sqrt(6 pi) h^(*3)(0) = sqrt(6 pi) 2 integral_0^c h(u) (h*h)(u) du.
    const int panels = std::max(1, static_cast<int>(std::ceil(4.0 * c)));
    const double f =
        integrate([&](double u) { return phi(u) * selfConvolution(u, c); }, 0.0, c, panels);
    return std::sqrt(6.0 * Pi) * 2.0 * f;
}

double cdfFour(double c) {
    // sqrt(8 pi) h^(*4)(0) = sqrt(8 pi) 2 integral_0^2c (h*h)(x)^2 dx.
    const int panels = std::max(1, static_cast<int>(std::ceil(8.0 * c)));
    const double f = integrate(
        [&](double x) {
            const double g = selfConvolution(x, c);
            return g * g;
        },
        0.0, 2.0 * c, panels);
    return std::sqrt(8.0 * Pi) * 2.0 * f;
}

// The characteristic-function sum for every c of a grid c_j = j * step,
// j = 0 .. count - 1, at once.
std::vector<double> cdfManyByTransform(int k, double step, long count) {
    const double dt = 0.78 / std::sqrt(static_cast<double>(k));
    // |g(t)| <= 2 phi(0) / t: the sum beyond T is at most
    // sqrt(2 pi k) / pi * (2 phi(0))^k T^(1 - k) / (k - 1).
    const double b = 2.0 * InvSqrt2Pi;
    const double scale = std::sqrt(2.0 * Pi * k) / Pi;
    const double T = b * std::pow(b * scale / ((k - 1) * 1e-9), 1.0 / (k - 1)) + dt;
    const long nodes = static_cast<long>(std::ceil(T / dt));

    // Panels of the c grid small enough for the 8-point rule at the largest t.
    const int sub = std::max(1, static_cast<int>(std::ceil(T * step / 1.0)));
    const GaussRule& g8 = gaussRule(8);

    // Quadrature points and weights (times phi) of each panel [c_(j-1), c_j].
    const size_t perPanel = static_cast<size_t>(sub) * g8.nodes.size();
    std::vector<double> u(static_cast<size_t>(count - 1) * perPanel);
    std::vector<double> wphi(u.size());
    const double h = step / sub;
    for (long j = 1; j < count; ++j)
        for (int s = 0; s < sub; ++s)
            for (size_t q = 0; q < g8.nodes.size(); ++q) {
                const size_t m = static_cast<size_t>(j - 1) * perPanel + s * g8.nodes.size() + q;
                u[m] = (j - 1) * step + (s + 0.5) * h + 0.5 * h * g8.nodes[q];
                wphi[m] = 0.5 * h * g8.weights[q] * phi(u[m]);
            }

    std::vector<double> sum(static_cast<size_t>(count), 0.0);
    std::vector<double> g(static_cast<size_t>(count));
    for (long i = 0; i <= nodes; ++i) {
        const double t = i * dt;
        // g at the top of the grid is the full transform e^(-t^2/2) less a
        // tail below 2 P(Z > top) (under 1e-14); step down panel by panel.
        double gt = std::exp(-0.5 * t * t);
        g[static_cast<size_t>(count - 1)] = gt;
        for (long j = count - 1; j > 0; --j) {
            double panel = 0.0;
            const size_t m0 = static_cast<size_t>(j - 1) * perPanel;
            for (size_t m = m0; m < m0 + perPanel; ++m) panel += wphi[m] * std::cos(t * u[m]);
            gt -= 2.0 * panel;
            g[static_cast<size_t>(j - 1)] = gt;
        }
        const double w = i == 0 ? 0.5 : 1.0;
        for (long j = 0; j < count; ++j)
            sum[static_cast<size_t>(j)] += w * std::pow(g[static_cast<size_t>(j)], k);
    }
    for (double& s : sum) s *= scale * dt;
    return sum;
}

} // namespace

double maxDeviationCdf(double c, int k) {
    if (k < 2) throw std::invalid_argument("at least two means");
    if (c <= 0.0) return 0.0;
    switch (k) {
    case 2: return cdfTwo(c);
    case 3: return cdfThree(c);
    case 4: return cdfFour(c);
    default: return maxDeviationCdfByTransform(c, k);
    }
}

double maxDeviationCdfByTransform(double c, int k) {
    if (k < 4) throw std::invalid_argument("the transform needs at least four means");
    if (c <= 0.0) return 0.0;
    // The transform runs down from the top of a grid on which c is a point.
    const double step = c / std::ceil(c / Step);
    const double top = std::max(gridTop(k), c);
    const long count = std::lround(top / step) + 1;
    return cdfManyByTransform(k, step, count)[static_cast<size_t>(std::lround(c / step))];
}

GridCdf maxDeviationCdfGrid(int k) {
    if (k < 2) throw std::invalid_argument("at least two means");
    const long count = std::lround(gridTop(k) / Step) + 1;
    std::vector<double> values;
    if (k >= 5) {
        values = cdfManyByTransform(k, Step, count);
    } else {
        values.resize(static_cast<size_t>(count));
        for (long j = 0; j < count; ++j) values[static_cast<size_t>(j)] = maxDeviationCdf(j * Step, k);
    }
    values[0] = 0.0;
    return GridCdf(Step, std::move(values));
}

} // namespace maketables
