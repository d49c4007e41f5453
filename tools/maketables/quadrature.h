#pragma once
// Gauss-Legendre quadrature: fixed rules, and a composite rule over equal
// panels for smooth integrands.

#include <cstddef>
#include <vector>

namespace maketables {

struct GaussRule {
    std::vector<double> nodes;   // on [-1, 1]
    std::vector<double> weights; // summing to 2
};

// The n-point Gauss-Legendre rule (n >= 1), nodes by Newton's method on the
// Legendre polynomial, accurate to a few units in the last place.
const GaussRule& gaussRule(int n);

// The integral of f over [a, b] by the 10-point rule on `panels` equal panels.
template <class F> double integrate(F&& f, double a, double b, int panels) {
    const GaussRule& g = gaussRule(10);
    const double h = (b - a) / panels;
    double sum = 0.0;
    for (int p = 0; p < panels; ++p) {
        const double mid = a + (p + 0.5) * h;
        double s = 0.0;
        for (std::size_t i = 0; i < g.nodes.size(); ++i)
            s += g.weights[i] * f(mid + 0.5 * h * g.nodes[i]);
        sum += 0.5 * h * s;
    }
    return sum;
}

} // namespace maketables
