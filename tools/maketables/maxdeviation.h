#pragma once
// The largest deviation of k independent standard normal observations from
// their own average, M = max |Z_i - Zbar|: the distribution whose studentized
// form gives the analysis-of-means critical values.
//
// With Y_i = Z_i - Zbar and the average integrated out,
//     P(M <= c) = sqrt(2 pi k) h^(*k)(0),  h(u) = phi(u) for |u| <= c, else 0,
// the k-fold convolution of the truncated normal density at 0 (the joint
// density of the Z_i factors into phi of the deviations times a Gaussian in
// the average, whose integral is sqrt(2 pi / k), and the change of variables
// has Jacobian k). This is exact; it is evaluated
//  - for k = 2 in closed form, 2 Phi(sqrt(2) c) - 1;
//  - for k = 3 and 4 by one-dimensional integrals of closed forms
//    (h*h is e^(-x^2/4) (2 Phi(sqrt(2)(c - |x|/2)) - 1) / (2 sqrt(pi)));
//  - for k >= 5 through the characteristic function:
//        h^(*k)(0) = (1/pi) integral_0^inf g(t)^k dt,
//        g(t) = integral_{-c}^{c} phi(u) cos(t u) du,
//    by the trapezoidal rule. Its step is small enough that the aliased copies
//    of h^(*k) (a 1/k-strongly log-concave density, so below
//    h^(*k)(0) exp(-x^2 / (2k))) add less than 1e-13 relative, and it is
//    carried to where |g(t)| <= 2 phi(0) / t bounds the rest below 1e-9.

#include "gridcdf.h"

namespace maketables {

// P(M <= c) for k means, straight from the formulas above.
double maxDeviationCdf(double c, int k);

// The characteristic-function evaluation alone, for k >= 4. For k = 4 its
// integrand decays only like t^-4, so it is slow, but it checks the closed
// form (k = 2 and 3 decay too slowly to be worth it).
double maxDeviationCdfByTransform(double c, int k);

// P(M <= c) tabulated at steps of 0.005 up to where k P(|Z| > c) < 1e-14.
GridCdf maxDeviationCdfGrid(int k);

} // namespace maketables
