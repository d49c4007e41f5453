#include "stats/tdist.h"

#include "platform/numtext.h"
#include "platform/vxerror.h"
#include "stats/single.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace vx {

namespace {
// The 16-bit loop bound nearest to x, as the series has always counted it.
int16_t termCount(double x) {
    const std::optional<int16_t> n = num::toInt16(x);
    if (!n) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return *n;
}
} // namespace

double TProb(float t, float df) {
    if (df == 0.0f) throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    if (!(df > 0.0f)) throw VxError::invalidCall();

    const float h = sng(std::atan(t / std::sqrt(static_cast<double>(df))));
    const float s = sng(std::sin(static_cast<double>(h)));
    const float c = sng(std::cos(static_cast<double>(h)));
    const int16_t odd = termCount(df - 2.0 * std::floor(df / 2.0));

    float A;
    if (odd == 0) {
        A = s;
        if (df != 2.0f) {
            float term = s;
            const int16_t n = termCount((df - 2.0) / 2.0);
            for (int k = 1; k <= n; ++k) {
                term = term * c * c * static_cast<float>(2 * k - 1) / static_cast<float>(2 * k);
                A = A + term;
            }
        }
    } else {
        A = h;
        if (df != 1.0f) {
            float term = c * s;
            A = h + term;
            if (df != 3.0f) {
                const int16_t n = termCount((df - 3.0) / 2.0);
                for (int k = 1; k <= n; ++k) {
                    term = term * c * c * static_cast<float>(2 * k) /
                           static_cast<float>(2 * k + 1);
                    A = A + term;
                }
            }
        }
        // 2/pi, written as 1 - 0.36338022.
        A = sng((1.0 - 0.36338022) * A);
    }
    return (1.0 + A) / 2.0;
}

} // namespace vx
