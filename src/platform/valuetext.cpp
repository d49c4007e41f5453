#include "platform/valuetext.h"

#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace vx {

float TextToValue(QString& text) {
    text = text.trimmed();
    const QString head = text.left(3).toUpper();
    if (head == u"MAX") return TargetMax;
    if (head == u"MIN") return TargetMin;
    if (text.isEmpty()) return MissingValue;
    const auto v = num::userNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return InvalidValue;
    return static_cast<float>(*v);
}

QString ValueToText(float x) { return num::userText(ValueToStoredText(x)); }

QString ValueToStoredText(float x) {
    if (x == TargetMax) return QStringLiteral("MAXimize");
    if (x == TargetMin) return QStringLiteral("MINimize");
    if (x == MissingValue) return {};
    if (x == InvalidValue) return QStringLiteral("!");
    if (std::fabs(x) < 1e-5f) return QStringLiteral("0");
    return num::singleText(x);
}

QString WholeValueText(float x) {
    if (x == TargetMax || x == TargetMin || x == MissingValue || x == InvalidValue)
        return ValueToText(x);
    return num::userText(num::wholeSingleText(x));
}

float TextToSingle(const QString& text) {
    const auto v = num::userNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return 0.0f;
    return static_cast<float>(*v);
}

namespace {

// The figures that write a value of this size without a zero standing in
// for one of its digits: the digits before the point, where the text has no
// exponent (below 1e7).
int wholeDigits(double largest) {
    if (!(largest >= 1)) return 1;
    const int e = static_cast<int>(std::floor(std::log10(largest)));
    return e < 7 ? std::min(e + 1, MaxShownFigures) : 1;
}

} // namespace

QString FormatCarried(float x) {
    if (x == MissingValue) return {};
    if (!std::isfinite(x)) return num::singleText(x);
    // Never fewer figures than the digits before the point: 5000006.5 is not
    // "5000010".
    return num::userText(num::generalText(
        static_cast<double>(x),
        std::max(CarriedFigures, wholeDigits(std::fabs(static_cast<double>(x))))));
}

QString FormatFixed(int n, float x) {
    if (x == MissingValue) return {};
    if (n < 0) n = 0;
    if (n > 30) n = 30;
    char buf[400];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(x), std::chars_format::fixed, n);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // A value that rounds to zero shows no sign.
    if (s.startsWith(u'-')) {
        bool zero = true;
        for (qsizetype i = 1; i < s.size() && zero; ++i) zero = s[i] == u'0' || s[i] == u'.';
        if (zero) s.remove(0, 1);
    }
    return num::userText(s);
}

QString FormatPValue(int n, float p) {
    if (p == MissingValue) return {};
    const float bound = static_cast<float>(std::pow(10.0, -n));
    if (p >= bound) return FormatFixed(n, p);
    return QStringLiteral("<") + num::userSingleText(bound);
}

QString FormatSFn(int n, float x) { return num::userText(FormatSFnStored(n, x)); }

QString FormatSFnStored(int n, float x) {
    if (x == MissingValue) return {};
    if (!std::isfinite(x)) return num::singleText(x);
    // Beyond seven figures the single's arithmetic below would blur the very
    // digits asked for: the shortest text that reads back as the value, else
    // the value's exact decimal form rounded to the figures.
    if (n > 7) {
        n = std::min(n, MaxShownFigures);
        for (int p = 1; p < n; ++p) {
            QString text = num::generalText(static_cast<double>(x), p);
            if (static_cast<float>(num::leadingNumber(text)) == x) return text;
        }
        return num::generalText(static_cast<double>(x), n);
    }
    // A digit before the point is never shown as a 0 that stands in for it:
    // 5000006 to three figures reads "5000006", not "5000000".
    n = std::max(n, wholeDigits(std::fabs(static_cast<double>(x))));
    int e = 0;
    if (x != 0.0f)
        e = static_cast<int>(
            std::floor(std::log(std::fabs(static_cast<double>(x))) / std::log(10.0)));
    const double s = std::pow(10.0, n - e - 1);
    float y = static_cast<float>(x * s);
    y = static_cast<float>(num::roundHalfEven(y));
    y = static_cast<float>(y / s);
    if (std::fabs(y) < 1e-5f) y = 0.0f;
    return num::singleText(y);
}

int FiguresToTellApart(int n, std::span<const double> values) {
    std::vector<double> distinct;
    for (double x : values)
        if (x != MissingValue && std::isfinite(x)) distinct.push_back(x);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (n = std::clamp(n, 1, MaxShownFigures); n < MaxShownFigures; ++n) {
        // Rounding keeps the order, so only neighbours can share a text.
        bool apart = true;
        QString previous;
        for (std::size_t i = 0; i < distinct.size() && apart; ++i) {
            QString text = FormatSFnStored(n, static_cast<float>(distinct[i]));
            apart = i == 0 || text != previous;
            previous = std::move(text);
        }
        if (apart) break;
    }
    return n;
}

QString FormatSFDistinct(int n, double x, const std::vector<double>& among) {
    return num::userText(FormatSFDistinctStored(n, x, among));
}

namespace {

bool usableValue(double v) {
    return v != MissingValue && std::isfinite(v);
}


// The rules FormatSFDistinct and FormatSFTogether share: below a millionth
// of the largest size a value is the rounding of a computation and reads
// "0"; values nearer than a hundred-thousandth of the spread are the same.
struct Neighbourhood {
    double noise = 0;
    double same = 0;
    int least = 1; // figures
    Neighbourhood(double largest, double lo, double hi)
        : noise(largest * 1e-6), same((hi - lo) * 1e-5), least(wholeDigits(largest)) {}
    QString text(double v, int figures) const {
        if (std::fabs(static_cast<double>(v)) < noise) return QStringLiteral("0");
        return num::generalText(static_cast<double>(v), figures);
    }
};

} // namespace

QString FormatSFDistinctStored(int n, double x, const std::vector<double>& among) {
    if (x == MissingValue) return {};
    if (!std::isfinite(x)) return num::singleText(x);
    double largest = std::fabs(static_cast<double>(x));
    double lo = x, hi = x;
    for (const double v : among) {
        if (!usableValue(v)) continue;
        largest = std::max(largest, std::fabs(static_cast<double>(v)));
        lo = std::min(lo, static_cast<double>(v));
        hi = std::max(hi, static_cast<double>(v));
    }
    const Neighbourhood near(largest, lo, hi);
    const int from = std::max(std::clamp(n, 1, MaxShownFigures),
                              wholeDigits(std::fabs(static_cast<double>(x))));
    for (int figures = from; figures < MaxShownFigures; ++figures) {
        const QString t = near.text(x, figures);
        const bool apart = std::none_of(among.begin(), among.end(), [&](double v) {
            return usableValue(v) && std::fabs(static_cast<double>(v) - x) > near.same &&
                   near.text(v, figures) == t;
        });
        if (apart) return t;
    }
    return near.text(x, MaxShownFigures);
}

std::vector<QString> FormatSFTogetherStored(int n, std::span<const double> values) {
    std::vector<double> sorted;
    for (const double v : values)
        if (usableValue(v)) sorted.push_back(v);
    std::sort(sorted.begin(), sorted.end());
    std::vector<QString> out;
    out.reserve(values.size());
    if (sorted.empty()) {
        for (const double v : values)
            out.push_back(v == MissingValue ? QString() : num::singleText(static_cast<float>(v)));
        return out;
    }
    const double lo = sorted.front(), hi = sorted.back();
    const Neighbourhood near(std::max(std::fabs(lo), std::fabs(hi)), lo, hi);
    int figures = std::max(std::clamp(n, 1, MaxShownFigures), near.least);
    for (; figures < MaxShownFigures; ++figures) {
        // Rounding keeps the order, so only neighbours can share a text.
        bool apart = true;
        for (std::size_t i = 1; i < sorted.size() && apart; ++i)
            apart = static_cast<double>(sorted[i]) - sorted[i - 1] <= near.same ||
                    near.text(sorted[i], figures) != near.text(sorted[i - 1], figures);
        if (apart) break;
    }
    for (const double v : values) {
        if (v == MissingValue)
            out.emplace_back();
        else if (!std::isfinite(v))
            out.push_back(num::singleText(static_cast<float>(v)));
        else
            out.push_back(near.text(v, figures));
    }
    return out;
}

std::vector<QString> FormatSFTogether(int n, std::span<const double> values) {
    std::vector<QString> out = FormatSFTogetherStored(n, values);
    for (QString& t : out) t = num::userText(t);
    return out;
}

} // namespace vx
