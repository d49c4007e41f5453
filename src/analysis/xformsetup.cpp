#include "analysis/xformsetup.h"

#include "platform/numtext.h"

#include <cmath>

namespace vx {

float ProposedShift(float obsMin) {
    return obsMin <= 1.0f ? 1.0f - obsMin : 0.0f;
}

float ProposedExponent(int reps) {
    return reps < 2 ? 1.0f : 0.0f;
}

std::optional<float> ParamFromText(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0f;
    const auto x = num::userNumber(text);
    if (!x) return std::nullopt;
    const float f = float(*x);
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

QString ParamText(float x) {
    return num::userSingleText(x);
}

} // namespace vx
