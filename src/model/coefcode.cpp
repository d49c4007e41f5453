#include "model/coefcode.h"

#include "platform/numtext.h"

#include <cmath>

namespace vx::coef {

QString contrastLetter(int i) {
    if (i < 1 || i > kMaxLetters) return {};
    return QString(QChar(kContrastLetters[i - 1]));
}

int letterIndex(QChar c) {
    for (int i = 0; i < kMaxLetters; ++i)
        if (kContrastLetters[i] == c.unicode()) return i + 1;
    return 0;
}

namespace {

std::optional<int> codeOf(float v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double n = (v == std::trunc(v)) ? double(v) + 8192.0
                                          : num::roundHalfEven(1000.0 * double(v) + 8192.0);
    if (n < 0.0 || n > 16383.0) return std::nullopt;
    return static_cast<int>(n);
}

float valueOfCode(int n) {
    const int m = n - 8192;
    return std::abs(m) < 100 ? static_cast<float>(m) : static_cast<float>(m / 1000.0);
}

} // namespace

bool encodeInto(float v, QChar* out) {
    const auto n = codeOf(v);
    if (!n) return false;
    const float back = valueOfCode(*n);
    // Three decimals is the coding's precision; anything further off is a misreading.
    if (std::fabs(double(back) - double(v)) > 0.0005 + 1e-6 * std::fabs(double(v))) return false;
    out[0] = QChar(*n & 127);
    out[1] = QChar(*n / 128);
    return true;
}

std::optional<QString> encode(float v) {
    QString pair(2, Qt::Uninitialized);
    if (!encodeInto(v, pair.data())) return std::nullopt;
    return pair;
}

bool canEncode(float v) { return encode(v).has_value(); }

QString zeroPair() {
    QString pair(2, Qt::Uninitialized);
    pair[0] = QChar(0);
    pair[1] = QChar(64);
    return pair;
}

float decode(QChar low, QChar high) { return valueOfCode(low.unicode() + 128 * high.unicode()); }

} // namespace vx::coef
