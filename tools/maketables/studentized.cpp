#include "studentized.h"

#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace maketables {

namespace {
constexpr int Nodes = 600;
constexpr double TailMass = 1e-15;
} // namespace

Studentizer::Studentizer(double v) : m_v(v) {
    if (!(v > 0.0)) throw std::invalid_argument("degrees of freedom must be positive");
    // S^2 = X / v with X ~ chi^2_v = 2 Gamma(v/2).
    const double a = v / 2.0;
    const double tLo = 0.5 * std::log(2.0 * boost::math::gamma_p_inv(a, TailMass) / v);
    const double tHi = 0.5 * std::log(2.0 * boost::math::gamma_q_inv(a, TailMass) / v);
    const double dt = (tHi - tLo) / (Nodes - 1);
    m_s.resize(Nodes);
    m_weights.resize(Nodes);
    double total = 0.0;
    for (int i = 0; i < Nodes; ++i) {
        const double t = tLo + i * dt;
        // The density of ln S is proportional to x^(v/2) e^(-x/2) with
        // x = v e^(2t); relative to t = 0 its logarithm is
        // -(v/2) (e^(2t) - 1 - 2t), which expm1 keeps accurate for large v.
        const double logw = -a * (std::expm1(2.0 * t) - 2.0 * t);
        m_s[i] = std::exp(t);
        m_weights[i] = std::exp(logw);
        total += m_weights[i];
    }
    for (double& w : m_weights) w /= total;
}

double Studentizer::prob(const GridCdf& F, double q) const {
    double p = 0.0;
    for (size_t i = 0; i < m_s.size(); ++i) p += m_weights[i] * F(q * m_s[i]);
    return p;
}

double Studentizer::quantile(const GridCdf& F, double p) const {
    if (!(p > 0.0 && p < 1.0)) throw std::invalid_argument("probability outside (0, 1)");
    double hi = 1.0;
    while (prob(F, hi) < p) hi *= 2.0;
    double lo = hi / 2.0;
    while (lo > 1e-12 && prob(F, lo) > p) lo /= 2.0;
    std::uintmax_t iters = 200;
    const auto r = boost::math::tools::toms748_solve(
        [&](double q) { return prob(F, q) - p; }, lo, hi,
        boost::math::tools::eps_tolerance<double>(45), iters);
    return 0.5 * (r.first + r.second);
}

} // namespace maketables
