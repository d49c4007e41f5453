#include "platform/numtext.h"

#include <QLocale>

#include <charconv>
#include <cmath>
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
// `point` is a second character read as the decimal point besides ".".
qsizetype numberLength(const QString& s, qsizetype pos, QChar point) {
    qsizetype i = pos;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i])) ++i, ++digits;
    if (i < n && (s[i] == u'.' || s[i] == point)) {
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

// Whether a decimal number too far out of range for a double is too large
// rather than too small: the power of ten of its first significant digit,
// exponent included, is not negative. Only the sign of that power matters.
bool isHuge(const char* p, const char* end) {
    long place = 0;     // power of ten of the first significant digit
    long intDigits = 0; // digits before the point from that digit on
    bool found = false;
    bool afterPoint = false;
    for (; p != end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (!found && *p != '0') found = true;
        if (!found && afterPoint) --place;
        if (found && !afterPoint) ++intDigits;
    }
    if (!found) return false;
    place = intDigits > 0 ? intDigits - 1 : place - 1;
    long e = 0;
    if (p != end) {
        ++p;
        const bool neg = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        for (; p != end && e < 100000; ++p)
            e = e * 10 + (*p - '0');
        if (neg) e = -e;
    }
    return place + e >= 0;
}

// Reads a number that numberLength has delimited. Overflow gives an infinity
// and underflow zero, as the C library's reader does, but "." (or `point`)
// is the decimal point whatever the C library's locale.
double toDouble(const QString& s, qsizetype pos, qsizetype len, QChar point) {
    QString text = s.mid(pos, len);
    if (point != u'.') text.replace(point, u'.');
    const QByteArray a = text.toLatin1();
    const char* first = a.constData();
    const char* last = first + a.size();
    const bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-')) ++first;
    double v = 0.0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range)
        v = isHuge(first, last) ? std::numeric_limits<double>::infinity() : 0.0;
    else if (res.ec != std::errc())
        v = 0.0;
    return negative ? -v : v;
}

} // namespace

double leadingNumber(const QString& text, QChar alsoPoint) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype len = numberLength(text, i, alsoPoint);
    return len == 0 ? 0.0 : toDouble(text, i, len, alsoPoint);
}

std::optional<double> wholeNumber(const QString& text, QChar alsoPoint) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const qsizetype len = numberLength(t, 0, alsoPoint);
    if (len == 0 || len != t.size()) return std::nullopt;
    const double v = toDouble(t, 0, len, alsoPoint);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

QChar userDecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point[0] : QChar(u'.');
}

std::optional<double> userNumber(const QString& text) {
    return wholeNumber(text, userDecimalPoint());
}

QString userText(const QString& storedText) {
    const QChar point = userDecimalPoint();
    if (point == u'.') return storedText;
    QString out = storedText;
    return out.replace(u'.', point);
}

QString userSingleText(float x) { return userText(singleText(x)); }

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
QString layout(bool negative, const QString& digits, int e, int fixedBelow) {
    QString out = negative ? QStringLiteral("-") : QString();
    const int n = static_cast<int>(digits.size());
    if (e >= -5 && e < fixedBelow) {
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

// Writes x in scientific notation with `decimals` digits after the point,
// "." whatever the locale; returns the end of the text in buf.
char* scientific(char* buf, char* end, double x, int decimals) {
    return std::to_chars(buf, end, x, std::chars_format::scientific, decimals).ptr;
}

// Splits a scientific rendering into its significant digits (trailing zeros
// dropped) and its decimal exponent.
void splitExp(const char* buf, const char* end, QString& digits, int& e) {
    const char* p = buf;
    if (p != end && *p == '-') ++p;
    digits.clear();
    for (; p != end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += QChar(*p);
    e = 0;
    if (p != end) {
        ++p;
        if (p != end && *p == '+') ++p;
        std::from_chars(p, end, e);
    }
    while (digits.size() > 1 && digits.endsWith(u'0')) digits.chop(1);
}

// The shortest text of at most `most` figures that reads back as x, else
// x to `most` figures; fixed notation from 1e-5 up to 10^fixedBelow. In
// fixed notation a 0 before the point is a figure the text states: a text
// that reads back as x only by a 0 standing in for a digit ("51564930" for
// 51564928, the single nearest to it) is passed over for one with the
// digit itself.
QString shortestSingleText(float x, int most, int fixedBelow) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (x == 0.0f) return QStringLiteral("0");
    char buf[48];
    char* end = buf;
    QString digits;
    int e = 0;
    int p = 1;
    for (; p <= most; ++p) {
        end = scientific(buf, buf + sizeof buf, static_cast<double>(x), p - 1);
        double back = 0.0;
        std::from_chars(buf, end, back);
        if (static_cast<float>(back) != x) continue;
        splitExp(buf, end, digits, e);
        const bool padded = e >= -5 && e < fixedBelow && digits.size() < e + 1;
        if (!padded || back == static_cast<double>(x)) break;
    }
    if (p > most) end = scientific(buf, buf + sizeof buf, static_cast<double>(x), most - 1);
    splitExp(buf, end, digits, e);
    return layout(x < 0, digits, e, fixedBelow);
}

} // namespace

QString singleText(float x) { return shortestSingleText(x, 7, 7); }

QString wholeSingleText(float x) { return shortestSingleText(x, 9, 9); }

QString generalText(double x, int digits) {
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (x == 0.0) return QStringLiteral("0");
    if (digits < 1) digits = 1;
    if (digits > 40) digits = 40;
    char buf[64];
    const char* end = scientific(buf, buf + sizeof buf, x, digits - 1);
    QString d;
    int e = 0;
    splitExp(buf, end, d, e);
    return layout(x < 0, d, e, 7);
}

} // namespace vx::num
