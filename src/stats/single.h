#pragma once
// Helpers of the single-precision distribution functions: each named
// quantity of their algorithms is kept as a 32-bit float, while a formula
// with double-precision constants or library functions is evaluated in
// double precision and rounded when its result is stored.

namespace vx {

// Rounds a double-precision intermediate to the single precision it is
// stored in.
inline float sng(double x) { return static_cast<float>(x); }

} // namespace vx
