#include "gridcdf.h"

#include <algorithm>
#include <cmath>

namespace maketables {

GridCdf::GridCdf(double step, std::vector<double> values)
    : m_step(step), m_values(std::move(values)) {
    // Rounding can leave the computed values a hair outside [0, 1].
    for (double& v : m_values) v = std::clamp(v, 0.0, 1.0);
}

double GridCdf::operator()(double x) const {
    if (x <= 0.0) return 0.0;
    const double u = x / m_step;
    const long n = static_cast<long>(m_values.size());
    if (u >= static_cast<double>(n - 1)) return 1.0;
    // Four points around u, shifted inward at the ends of the grid.
    long i0 = static_cast<long>(std::floor(u)) - 1;
    i0 = std::clamp(i0, 0L, n - 4);
    const double t = u - static_cast<double>(i0);
    const double* y = &m_values[static_cast<size_t>(i0)];
    // Lagrange weights for the nodes 0, 1, 2, 3.
    const double w0 = -(t - 1.0) * (t - 2.0) * (t - 3.0) / 6.0;
    const double w1 = t * (t - 2.0) * (t - 3.0) / 2.0;
    const double w2 = -t * (t - 1.0) * (t - 3.0) / 2.0;
    const double w3 = t * (t - 1.0) * (t - 2.0) / 6.0;
    return std::clamp(w0 * y[0] + w1 * y[1] + w2 * y[2] + w3 * y[3], 0.0, 1.0);
}

} // namespace maketables
