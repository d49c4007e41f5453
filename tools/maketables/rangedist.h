#pragma once
// The range of n independent standard normal observations: its distribution
// function, its mean d2 and standard deviation d3, and Patnaik's chi
// approximation to the mean of k such ranges.

#include "gridcdf.h"

namespace maketables {

// P(R <= w) = n * integral of phi(x) (Phi(x + w) - Phi(x))^(n - 1) dx,
// by Gauss-Legendre panels over x.
double rangeCdf(double w, int n);

// rangeCdf tabulated at steps of 0.01 up to where 1 - P(R <= w) < 1e-14.
GridCdf rangeCdfGrid(int n);

struct RangeMoments {
    double d2; // E[R]
    double d3; // sd(R)
};

// d2 = integral over x of 1 - Phi(x)^n - (1 - Phi(x))^n, and
// E[R^2] = integral over w of 2 w (1 - P(R <= w)); d3 = sqrt(E[R^2] - d2^2).
RangeMoments rangeMoments(int n);

struct ChiFit {
    double v;  // degrees of freedom
    double d2; // the divisor d2* of the mean range
};

// Patnaik's approximation: the mean of k ranges of n, divided by sigma, is
// taken as d2* chi_v / sqrt(v), with v and d2* chosen so that its mean and
// variance are those of the mean range (d2 and d3^2 / k).
ChiFit patnaik(const RangeMoments& m, int k);

// The mean of chi_v / sqrt(v): sqrt(2 / v) Gamma((v + 1) / 2) / Gamma(v / 2).
double chiMeanFactor(double v);

} // namespace maketables
