#include "designs/modcontests.h"

#include "model/coefcode.h"
#include "platform/numtext.h"

#include <cmath>

namespace vx {

namespace {

// Contrast b has a's length n when its text holds exactly n pairs.
bool sameLength(int n, const Contrast& b) {
    return b.sLevels.size() == 2 * qsizetype(n);
}

// Stores a coefficient when the coding holds it; false (entry unchanged)
// otherwise.
bool setIfHeld(Contrast& c, int i, float v) {
    if (!coef::canEncode(v)) return false;
    c.fSetLevel(i, v);
    return true;
}

// A stored coefficient in whole thousandths; exact, because every value the
// coding reads back is a whole number or a whole number of thousandths.
qint64 thousandths(float v) {
    return std::llround(double(v) * 1000.0);
}

} // namespace

int ContrastLength(const Contrast& a) {
    return static_cast<int>(num::roundHalfEven(double(a.sLevels.size()) / 2.0));
}

float ContrastSum(const Contrast& a) {
    const int n = ContrastLength(a);
    qint64 sum = 0;
    for (int i = 1; i <= n; ++i)
        sum += thousandths(a.fGetLevel(i));
    return static_cast<float>(double(sum) / 1000.0);
}

bool ContrastMultiply(Contrast& a, const Contrast& b) {
    const int n = ContrastLength(a);
    if (!sameLength(n, b)) return false;
    bool kept = true;
    for (int i = 1; i <= n; ++i) {
        // In millionths the product is exact; stored it must be whole
        // thousandths, or it would come back rounded as another value.
        const qint64 p = thousandths(b.fGetLevel(i)) * thousandths(a.fGetLevel(i));
        if (p % 1000 != 0 || !setIfHeld(a, i, static_cast<float>(double(p) / 1e6))) kept = false;
    }
    return kept;
}

bool IsOrthogonal(const Contrast& a, const Contrast& b) {
    const int n = ContrastLength(a);
    if (!sameLength(n, b)) return false;
    // Entries are at most 99 000 thousandths in size, so a product is below
    // 10^10 and 64 bits hold the sum over any number of runs a study can have.
    qint64 dot = 0;
    for (int i = 1; i <= n; ++i)
        dot += thousandths(a.fGetLevel(i)) * thousandths(b.fGetLevel(i));
    return dot == 0;
}

void ContrastCopy(const Contrast& a, Contrast& b) {
    const int n = ContrastLength(a);
    b.InitLevels(n);
    for (int i = 1; i <= n; ++i)
        setIfHeld(b, i, a.fGetLevel(i));
}

void ContrastNegate(Contrast& a) {
    const int n = ContrastLength(a);
    for (int i = 1; i <= n; ++i)
        setIfHeld(a, i, -a.fGetLevel(i));
}

int AliasSign(const Contrast& a, const Contrast& b) {
    const int n = ContrastLength(a);
    if (!sameLength(n, b)) return 0;
    int sign = 1;
    for (int i = 1; i <= n; ++i) {
        const float x = a.fGetLevel(i);
        if (static_cast<float>(sign) * b.fGetLevel(i) == x) continue;
        if (i == 1 && sign == 1 && -b.fGetLevel(i) == x) {
            sign = -1;
            continue;
        }
        return 0;
    }
    return sign;
}

int LetterIndex(const QString& s) {
    static const QString letters = QString::fromUtf16(coef::kContrastLetters);
    return static_cast<int>(letters.indexOf(s)) + 1;
}

} // namespace vx
