#pragma once
// The F distribution function and its inverse in single precision (the
// function tester shows these), and the upper tail and its inverse in double
// precision, from which the analysis of variance takes the critical F value
// and the probability of a source.

namespace vx {

// P(F <= f) for F with df1 numerator and df2 denominator degrees of freedom:
// the incomplete beta ratio by Soper's reduction formula (algorithm AS 63),
// with a six-term Lanczos series for the logarithm of the gamma function.
// The series stops once a term falls below 1e-5 (df1 = 1) or 1e-3 (any other
// df1) and the log-gamma terms carry single-precision rounding, so the
// absolute error is about 2e-4 for df1 = 1, and otherwise grows with the
// degrees of freedom: up to about 1.3e-3 (both at most 10), 4e-3 (30) and
// 1.1e-2 (100), the worst where df1 is large and df2 is 1.
// Never raises: f <= 0 gives 0, an infinite f gives 1, and a degree of
// freedom that is not positive (or any NaN argument) gives MissingValue.
float FProb(float f, float df1, float df2);

// The f with FProb(f, df1, df2) = p, the upper 1 - p point: a start value
// from the cube-root normal approximation, then Newton steps on FProb with a
// central-difference slope over +/- 0.005 until a step changes f by at most
// 1e-4. FProb's tolerance limits the accuracy to a few parts in 1000.
// Where the steps cannot settle (an extreme p lets them cycle; far out in a
// heavy tail the slope vanishes in single precision; the approximation gives
// no start) a bounded number of steps is followed by bisection on FProb,
// which finds the f where FProb crosses p.
// Raises VxError for p outside (0, 1) and for a degree of freedom that is
// not positive.
float FValue(float p, float df1, float df2);

// The analysis of variance's probabilities in double precision.
// P(F > f) on df1 and df2 degrees of freedom: the regularized incomplete
// beta ratio I_x(df2 / 2, df1 / 2) at x = df2 / (df2 + df1 f) (Abramowitz
// and Stegun 26.6.2), by its continued fraction (A&S 26.5.8) evaluated with
// the modified Lentz method on the side where it converges fast, the other
// side by I_x(a, b) = 1 - I_(1-x)(b, a). Relative error below 1e-11 on
// either tail up to a thousand degrees of freedom (the log-gamma terms'
// rounding). f <= 0 gives 1, an
// infinite f 0; a degree of freedom that is not positive, or a NaN, gives
// NaN.
double FUpperTail(double f, double df1, double df2);
// The f with FUpperTail(f, df1, df2) = alpha (the critical F of a test at
// level alpha), by bisection on FUpperTail to a relative 1e-12. Raises
// VxError for alpha outside (0, 1) and for a degree of freedom that is not
// positive.
double FUpperPoint(double alpha, double df1, double df2);

} // namespace vx
