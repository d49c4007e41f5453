#include "analysis/xformsetup.h"

#include "model/study.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <cmath>
#include <limits>

namespace vx {

float ProposedShift(float smallest) {
    if (smallest > 0.0f) return 0.0f;
    // 1 - m as the nearest single; where singles are further apart than 1
    // (|m| beyond 2^24) that may land on -m itself, which would leave the
    // smallest observation out: the next single up takes it in.
    float a = static_cast<float>(1.0 - double(smallest));
    while (!(double(smallest) + double(a) > 0.0) && std::isfinite(a))
        a = std::nextafter(a, std::numeric_limits<float>::infinity());
    return a;
}

LeftOutCount CountLeftOut(const Study& study, int position, const StudyRespVar& transform) {
    LeftOutCount n;
    if (!study.hasDataArray()) return n;
    for (int run = 1; run <= study.iNumRuns; ++run)
        for (int rep = 1; rep <= study.iReps; ++rep) {
            const float y = study.GetData(position, run, rep);
            if (y == MissingValue) continue;
            ++n.observations;
            if (!transform.Transformed(y)) ++n.leftOut;
        }
    return n;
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
