#pragma once
// Studentizing: a non-negative statistic X with a known distribution
// function F, divided by an independent S = chi_v / sqrt(v) (the estimate of
// sigma from v degrees of freedom, over sigma):
//     P(X / S <= q) = E[F(q S)].
// The expectation runs over t = ln S by the trapezoidal rule on 600 equal
// steps between the 1e-15 and 1 - 1e-15 quantiles of S, where the density of
// ln S is smooth and decays at both ends faster than any power; the weights
// are normalised to sum to 1.

#include "gridcdf.h"

#include <vector>

namespace maketables {

class Studentizer {
public:
    explicit Studentizer(double v);

    double v() const { return m_v; }
    // P(X / S <= q).
    double prob(const GridCdf& F, double q) const;
    // The q with prob(F, q) = p, 0 < p < 1.
    double quantile(const GridCdf& F, double p) const;

private:
    double m_v;
    std::vector<double> m_s;       // nodes, as S
    std::vector<double> m_weights; // summing to 1
};

} // namespace maketables
