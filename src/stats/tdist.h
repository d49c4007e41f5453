#pragma once
// Student's t distribution function. The regression takes 2 - 2 TProb(|t|,
// df) as the two-sided probability of a coefficient.

namespace vx {

// P(T <= t) for Student's T with df degrees of freedom, by the exact finite
// series for whole df (Abramowitz and Stegun 26.7.3 and 26.7.4) summed in
// single precision; the result is carried as a double. Each term adds a
// rounding of the order of 1e-7, so the error grows slowly with df (about
// 1.5e-6 at most up to 400 degrees of freedom).
// Raises VxError: division by zero for df = 0, invalid call for a negative
// or NaN df, overflow when the term count passes 16 bits (df above 65536).
double TProb(float t, float df);

} // namespace vx
