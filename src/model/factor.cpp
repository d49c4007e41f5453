#include "model/factor.h"

#include "platform/numtext.h"
#include "platform/vxerror.h"

namespace vx {

void Factor::Clear() {
    sKey.clear();
    sName.clear();
    sAbbr.clear();
    sDesc.clear();
    iFlag = 0;
    Levels.clear();
}

Level& Factor::level(int n) {
    if (n < 1 || n > levelCount()) throw VxError::subscript();
    return Levels[n - 1];
}

const Level& Factor::level(int n) const {
    if (n < 1 || n > levelCount()) throw VxError::subscript();
    return Levels[n - 1];
}

float levelValue(const QString& name) {
    const auto v = num::wholeNumber(name);
    if (!v) throw VxError::typeMismatch();
    return static_cast<float>(*v);
}

float Factor::GetMinLevel() const {
    float m = 1e9f;
    for (const Level& l : Levels) {
        const float v = levelValue(l.sName);
        if (v < m) m = v;
    }
    return m;
}

float Factor::GetMaxLevel() const {
    float m = -1e9f;
    for (const Level& l : Levels) {
        const float v = levelValue(l.sName);
        if (v > m) m = v;
    }
    return m;
}

QString Factor::sIsNuisance() const {
    return (iFlag & FactorNoise) ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString Factor::sIsNumeric() const {
    return (iFlag & FactorNonNumeric) ? QStringLiteral("No") : QStringLiteral("Yes");
}

} // namespace vx
