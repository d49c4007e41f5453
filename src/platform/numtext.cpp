#include "platform/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vx::num {

double roundHalfEven(double x) {
    // nearbyint rounds in the current mode, which is to-nearest-even.
    return std::nearbyint(x);
}

std::optional<int16_t> toInt16(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = roundHalfEven(x);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> toInt32(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const double r = roundHalfEven(x);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the decimal number starting at `pos`, or 0 when none starts there.
qsizetype numberLength(const QString& s, qsizetype pos) {
    qsizetype i = pos;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == u'.') {
        ++i;
        while (i < n && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i - pos;
}

// The number that numberLength found, read with "." as the decimal point
// whatever the C library's locale says (strtod would stop at the point under
// a decimal-comma locale and read "7.5" as 7).
double toDouble(const QString& s, qsizetype pos, qsizetype len) {
    QByteArray a = s.mid(pos, len).toLatin1();
    if (a.startsWith('+')) a.remove(0, 1); // from_chars takes no plus sign
    double v = 0;
    const auto [end, ec] = std::from_chars(a.constData(), a.constData() + a.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: infinity, or zero for a tiny value.
        const bool tiny = a.contains("e-") || a.contains("E-");
        const double magnitude = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        v = a.startsWith('-') ? -magnitude : magnitude;
    }
    return v;
}

} // namespace

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype len = numberLength(text, i);
    return len == 0 ? 0.0 : toDouble(text, i, len);
}

std::optional<double> wholeNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const qsizetype len = numberLength(t, 0);
    if (len == 0 || len != t.size()) return std::nullopt;
    const double v = toDouble(t, 0, len);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> hexOrNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(u"&H", Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
        bool ok = false;
        const quint32 v = digits.toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        // Eight digits hold a 32-bit pattern; four or fewer a 16-bit one.
        if (digits.size() <= 4) return static_cast<double>(static_cast<int16_t>(v));
        return static_cast<double>(static_cast<int32_t>(v));
    }
    return wholeNumber(t);
}

QString hexText(int32_t value) {
    return QStringLiteral("&H") +
           QString::number(static_cast<quint32>(value), 16).toUpper();
}

namespace {

// Writes digits d (no point) with decimal exponent e (value = 0.d * 10^(e+1))
// in fixed or exponent style.
QString layout(bool negative, const QString& digits, int e) {
    QString out = negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(digits.size());
    if (e >= -5 && e < 7) {
        if (e < 0) {
            out += QStringLiteral("0.") + QString(-e - 1, u'0') + digits;
        } else if (n <= e + 1) {
            out += digits + QString(e + 1 - n, u'0');
        } else {
            out += digits.left(e + 1) + u'.' + digits.mid(e + 1);
        }
        return out;
    }
    out += digits.left(1);
    if (n > 1) out += u'.' + digits.mid(1);
    out += (e < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QString::number(std::abs(e)).rightJustified(2, u'0');
    return out;
}

// Splits a %.*e rendering into its significant digits (trailing zeros dropped)
// and its decimal exponent.
void splitExp(const char* buf, QString& digits, int& e) {
    const char* p = buf;
    if (*p == '-') ++p;
    digits.clear();
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += QChar(*p);
    e = (*p == 'e') ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
}

} // namespace

QString singleText(float x) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (x == 0.0f) return QStringLiteral("0");
    char buf[48];
    int p = 1;
    for (; p <= 7; ++p) {
        std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(x));
        if (static_cast<float>(std::strtod(buf, nullptr)) == x) break;
    }
    if (p > 7) std::snprintf(buf, sizeof buf, "%.*e", 6, static_cast<double>(x));
    QString digits;
    int e = 0;
    splitExp(buf, digits, e);
    return layout(x < 0, digits, e);
}

QString generalText(double x, int digits) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (x == 0.0) return QStringLiteral("0");
    if (digits < 1) digits = 1;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
    QString d;
    int e = 0;
    splitExp(buf, d, e);
    return layout(x < 0, d, e);
}

} // namespace vx::num
