#include "stats/fdist.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"
#include "stats/normaldist.h"
#include "stats/single.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace vx {

namespace {

// Newton steps of FValue before it turns to bisection. Ordinary arguments
// converge within a handful.
constexpr int MaxNewtonSteps = 60;

// Passes of AS 63's reduction loop before FProb returns the sum it has; the
// series converges geometrically, so only an argument at the very edge of
// single precision comes near this.
constexpr long MaxSeriesTerms = 1000000;

// ln Gamma(y) by the six-term Lanczos series, with its constants exactly as
// this program has always used them (the last three differ in their
// trailing digits from other published forms of the series).
float lnG(float y) {
    const float w = y - 1.0f;
    float r = sng(w + 5.5);
    r = sng((w + 0.5) * std::log(static_cast<double>(r)) - r);
    const float c = sng(1.0 + 76.18009173 / (w + 1.0) - 86.50532033 / (w + 2.0) +
                        24.01409822 / (w + 3.0) - 1.231739516 / (w + 4.0) +
                        0.00120858 / (w + 5.0) - 5.364e-6 / (w + 6.0));
    return sng(r + std::log(2.506628275 * c));
}

VxError divisionByZero() { return {ErrDivisionByZero, QStringLiteral("Division by zero")}; }

} // namespace

float FProb(float f, float df1, float df2) {
    if (std::isnan(f) || !(df1 > 0.0f) || !(df2 > 0.0f) || std::isinf(df1) || std::isinf(df2))
        return MissingValue;
    if (f <= 0.0f) return 0.0f;
    if (std::isinf(f)) return 1.0f;

    const float acu = df1 == 1.0f ? 1e-5f : 1e-3f;
    const float a = df1 / 2.0f;
    const float b = df2 / 2.0f;
    float s = a + b;
    const float lnB = lnG(a) + lnG(b) - lnG(s);

    const float x = df2 / (df1 * f + df2);
    // df1 * f so large that x underflows: the whole mass lies below f.
    if (x == 0.0f) return 1.0f;

    // Sum the series in the tail where it converges fast and complement at
    // the end when that tail was the upper one.
    bool complement;
    float xx, cx, pp, qq;
    if (s * x <= b) {
        xx = x;
        cx = 1.0f - x;
        pp = b;
        qq = a;
        complement = true;
    } else {
        xx = 1.0f - x;
        cx = x;
        pp = a;
        qq = b;
        complement = false;
    }

    float term = 1.0f, ai = 1.0f, sum = 1.0f;
    // A count past 16 bits stays 0: the reduction then starts its second
    // phase at once, which is how this count has always behaved.
    int32_t ns = 0;
    const double nsReal = std::trunc(static_cast<double>(qq + cx * s));
    if (nsReal <= 32767.0) ns = static_cast<int32_t>(nsReal);
    float rx = xx / cx;

    float tmp = qq - ai;
    if (ns == 0) rx = xx;
    for (long pass = 0; pass < MaxSeriesTerms; ++pass) {
        term = term * tmp * rx / (pp + ai);
        sum = sum + term;
        tmp = std::fabs(term);
        if (tmp <= acu * sum && tmp <= acu) break;
        ai = ai + 1.0f;
        ns = ns - 1;
        if (ns >= 0) {
            tmp = qq - ai;
            if (ns == 0) rx = xx;
        } else {
            tmp = s;
            s = s + 1.0f;
        }
    }
    sum = sng(sum * std::exp(pp * std::log(static_cast<double>(xx)) +
                             (qq - 1.0) * std::log(static_cast<double>(cx)) - lnB) /
              pp);
    return complement ? 1.0f - sum : sum;
}

namespace {

// The cube-root normal start value of FValue for the normal deviate z of p,
// or nothing where the approximation has no solution (a negative base under
// the fractional power, no real root) or fails in single precision.
std::optional<float> startValue(float z, float df1, float df2) {
    if (df2 <= 3.0f) {
        const double base = static_cast<double>(z) / df2;
        if (base < 0.0) return std::nullopt;
        const float y = sng(std::pow(base, 0.75));
        z = sng(z * (1.1581 - y * (0.2296 + y * (0.0042 + 0.0027 * y))));
    }
    // Solve ((1 - c) u - (1 - a)) / sqrt(c u^2 + a) = z for u = f^(1/3).
    const float a = sng(2.0 / (9.0 * df1));
    const float c = sng(2.0 / (9.0 * df2));
    const float zz = z * z;
    const float A = (c - zz - 2.0f) * c + 1.0f;
    const float B = a + c - a * c - 1.0f;
    const float C = (a - zz - 2.0f) * a + 1.0f;
    float disc = B * B - A * C;
    // At p = 0.5 the discriminant is 0 and rounding can leave it a hair
    // below; anything more negative means no root.
    if (disc < 0.0f && disc >= -1e-6f * B * B) disc = 0.0f;
    if (disc < 0.0f || A == 0.0f) return std::nullopt;
    const float u = sng((std::sqrt(static_cast<double>(disc)) - B) / A);
    const float x = u * u * u;
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// The f with FProb(f) = p by bisection: FProb rises with f, so this always
// settles, where Newton's steps cannot (a slope that vanishes in single
// precision far out in a heavy tail, or steps that cycle).
float bisectQuantile(float p, float df1, float df2) {
    float lo = 0.0f;
    float hi = 1.0f;
    while (FProb(hi, df1, df2) < p && hi < 1e30f) {
        lo = hi;
        hi *= 2.0f;
    }
    for (int i = 0; i < 200 && hi - lo > 1e-6f * hi; ++i) {
        const float mid = lo + (hi - lo) / 2.0f;
        if (mid <= lo || mid >= hi) break;
        if (FProb(mid, df1, df2) < p)
            lo = mid;
        else
            hi = mid;
    }
    return lo + (hi - lo) / 2.0f;
}

} // namespace

namespace {

// I_x(a, b) for x below (a + 1) / (a + b + 2), where the continued fraction
// converges in a few dozen terms: front(x) * cf / a (A&S 26.5.8). y = 1 - x,
// given apart so that it keeps its figures when x is near 1.
double betaRatioSeries(double a, double b, double x, double y) {
    constexpr double Tiny = 1e-300;
    constexpr double Epsilon = 1e-15;
    const double lnFront = std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) +
                           b * std::log(y);
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    if (std::fabs(d) < Tiny) d = Tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= 100000; ++m) {
        // The even and the odd coefficient of the fraction.
        for (int odd = 0; odd < 2; ++odd) {
            const double aa = odd ? -(a + m) * (a + b + m) * x / ((a + 2.0 * m) * (a + 2.0 * m + 1.0))
                                  : m * (b - m) * x / ((a + 2.0 * m - 1.0) * (a + 2.0 * m));
            d = 1.0 + aa * d;
            if (std::fabs(d) < Tiny) d = Tiny;
            c = 1.0 + aa / c;
            if (std::fabs(c) < Tiny) c = Tiny;
            d = 1.0 / d;
            const double del = c * d;
            h *= del;
            if (odd && std::fabs(del - 1.0) < Epsilon) return std::exp(lnFront) * h / a;
        }
    }
    // Not settled in that many terms (arguments far beyond any table's):
    // the value reached.
    return std::exp(lnFront) * h / a;
}

} // namespace

double FUpperTail(double f, double df1, double df2) {
    if (std::isnan(f) || !(df1 > 0.0) || !(df2 > 0.0) || std::isinf(df1) || std::isinf(df2))
        return std::numeric_limits<double>::quiet_NaN();
    if (f <= 0.0) return 1.0;
    if (std::isinf(f)) return 0.0;
    // x and 1 - x each from its own quotient, neither by subtraction.
    const double x = df2 / (df2 + df1 * f);
    const double y = df1 * f / (df2 + df1 * f);
    const double a = df2 / 2.0, b = df1 / 2.0;
    if (x == 0.0) return 0.0;
    if (x < (a + 1.0) / (a + b + 2.0)) return betaRatioSeries(a, b, x, y);
    return 1.0 - betaRatioSeries(b, a, y, x);
}

double FUpperPoint(double alpha, double df1, double df2) {
    if (df1 == 0.0 || df2 == 0.0) throw divisionByZero();
    if (!(df1 > 0.0) || !(df2 > 0.0) || !(alpha > 0.0 && alpha < 1.0))
        throw VxError::invalidCall();
    // The tail falls as f rises: bracket, then halve.
    double lo = 0.0, hi = 1.0;
    while (FUpperTail(hi, df1, df2) > alpha && hi < 1e300) {
        lo = hi;
        hi *= 2.0;
    }
    for (int i = 0; i < 2000 && hi - lo > 1e-12 * hi; ++i) {
        const double mid = lo + (hi - lo) / 2.0;
        if (FUpperTail(mid, df1, df2) > alpha)
            lo = mid;
        else
            hi = mid;
    }
    return lo + (hi - lo) / 2.0;
}

float FValue(float p, float df1, float df2) {
    if (df1 == 0.0f || df2 == 0.0f) throw divisionByZero();
    if (!(df1 > 0.0f) || !(df2 > 0.0f)) throw VxError::invalidCall();

    const float z = NormalInverse(p);
    const std::optional<float> start = startValue(z, df1, df2);
    if (!start) return bisectQuantile(p, df1, df2);

    // Newton steps with a central-difference slope. FProb is only good to its
    // series tolerance, so near an extreme p the steps can cycle for ever;
    // and far out in a heavy tail the slope over +/- 0.005 vanishes in single
    // precision. Either way, after a bounded number of steps the answer comes
    // from bisection instead.
    float x = *start;
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        const float r = FProb(x, df1, df2) - p;
        const float g = (FProb(x + 0.005f, df1, df2) - FProb(x - 0.005f, df1, df2)) / 0.01f;
        if (!(g > 0.0f)) break;
        const float next = x - r / g;
        if (!std::isfinite(next)) break;
        if (std::fabs(next - x) <= 1e-4f) return next;
        x = next;
    }
    return bisectQuantile(p, df1, df2);
}

} // namespace vx
