#pragma once
// The standard normal distribution function and its inverse, in single
// precision, by the rational approximations of Abramowitz and Stegun.
// They serve the normal probability plots and the hit testing of charts.

namespace vx {

// P(Z <= z) for a standard normal Z (Abramowitz and Stegun 26.2.17).
// Absolute error below 7.5e-8 in exact arithmetic; the single-precision
// steps add a few units in the last place (about 2e-7 near 1).
float NormalProb(float z);

// The z with P(Z <= z) = p (Abramowitz and Stegun 26.2.23). Absolute error
// below 4.5e-4. p = 0.5 gives exactly 0. Raises VxError (invalid call) for
// p outside the open interval (0, 1), where the logarithm of the tail fails.
float NormalInverse(float p);

} // namespace vx
