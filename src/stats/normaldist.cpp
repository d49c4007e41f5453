#include "stats/normaldist.h"

#include "platform/vxerror.h"
#include "stats/single.h"

#include <cmath>

namespace vx {

float NormalProb(float z) {
    const float x = std::fabs(z);
    const float t = sng(1.0 / (1.0 + 0.2316419 * x));
    const float d = sng(0.39894228 * std::exp(-0.5 * x * x));
    const float u = sng((1.330274429 * t - 1.821255978) * t + 1.781477937);
    float q = sng(((t * u - 0.356563782) * t + 0.31938153) * t);
    q = q * d; // q is now the upper tail of x
    return z > 0 ? 1.0f - q : q;
}

float NormalInverse(float p) {
    // The logarithm of the smaller tail fails at 0 and 1 (and for NaN).
    if (!(p > 0.0f && p < 1.0f)) throw VxError::invalidCall();
    const double q = 0.5 - std::fabs(static_cast<double>(p) - 0.5);
    const float t = sng(std::sqrt(-2.0 * std::log(q)));
    const float n = sng((0.010328 * t + 0.802853) * t + 2.515517);
    const float m = sng(((0.001308 * t + 0.189269) * t + 1.432788) * t + 1.0);
    const float x = sng(t - static_cast<double>(n) / m);
    const int s = p > 0.5f ? 1 : (p < 0.5f ? -1 : 0);
    return static_cast<float>(s) * x;
}

} // namespace vx
