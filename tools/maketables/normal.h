#pragma once
// The standard normal density and distribution function in double
// precision, through erfc so that both tails keep their relative accuracy.

#include <cmath>

namespace maketables {

inline constexpr double InvSqrt2Pi = 0.398942280401432677939946059934;
inline constexpr double Sqrt2 = 1.41421356237309504880168872421;
inline constexpr double Pi = 3.14159265358979323846264338328;

inline double phi(double x) { return InvSqrt2Pi * std::exp(-0.5 * x * x); }
// P(Z <= x).
inline double Phi(double x) { return 0.5 * std::erfc(-x / Sqrt2); }
// P(Z > x).
inline double upperTail(double x) { return 0.5 * std::erfc(x / Sqrt2); }
// P(a < Z <= b) for a <= b, from the tail where the difference keeps its digits.
inline double between(double a, double b) {
    return a + b > 0.0 ? upperTail(a) - upperTail(b) : Phi(b) - Phi(a);
}

} // namespace maketables
