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
int wholeDigits(double size) {
    if (!(size >= 1)) return 1;
    const int e = static_cast<int>(std::floor(std::log10(size)));
    return e < 7 ? std::min(e + 1, MaxShownFigures) : 1;
}

// x in `figures` significant figures, or in its digits before the point
// where it has more. Every text that shows a figure count goes through here
// with its own value: a count chosen for a group of values (the largest of
// them beyond 1e7, written with an exponent) never writes a smaller one
// below 1e7 with zeros standing in for its digits ("7884000" for 7883588).
QString figuresText(double x, int figures) {
    return num::generalText(x, std::max(figures, wholeDigits(std::fabs(x))));
}

bool isMissing(double x) { return x == static_cast<double>(MissingValue); }

bool usableValue(double v) { return !isMissing(v) && std::isfinite(v); }

// "NaN", "Inf" or "-Inf".
QString notFiniteText(double x) { return num::generalText(x, 1); }

std::vector<double> widened(std::span<const float> values) {
    return std::vector<double>(values.begin(), values.end());
}

} // namespace

QString FormatCarried(double x) {
    if (isMissing(x)) return {};
    if (!std::isfinite(x)) return notFiniteText(x);
    // Never fewer figures than the digits before the point: 5000006.5 is not
    // "5000010".
    return num::userText(figuresText(x, CarriedFigures));
}

QString FormatFixed(int n, double x) {
    if (isMissing(x)) return {};
    if (!std::isfinite(x)) return notFiniteText(x);
    if (n < 0) n = 0;
    if (n > 30) n = 30;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, n);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    bool zero = true;
    for (qsizetype i = 0; i < s.size() && zero; ++i) zero = !s[i].isDigit() || s[i] == u'0';
    if (zero) {
        // The decimals hold none of the value's figures: its figures, not 0.
        if (x != 0) return num::userText(num::generalText(x, std::max(n, 1)));
        // Zero shows no sign.
        if (s.startsWith(u'-')) s.remove(0, 1);
    }
    return num::userText(s);
}

QString FormatPValue(int n, double p) {
    if (isMissing(p)) return {};
    const float bound = static_cast<float>(std::pow(10.0, -n));
    if (p >= bound) return FormatFixed(n, p);
    return QStringLiteral("<") + num::userSingleText(bound);
}

QString FormatSFn(int n, double x) { return num::userText(FormatSFnStored(n, x)); }

QString FormatSFnStored(int n, double x) {
    if (isMissing(x)) return {};
    if (!std::isfinite(x)) return notFiniteText(x);
    n = std::clamp(n, 1, MaxShownFigures);
    // Beyond seven figures a single's last figures are those of its binary
    // form (250000.125 for 250000.12): the shortest text that reads back as
    // the single says what it holds.
    if (n > 7 && static_cast<double>(static_cast<float>(x)) == x) {
        for (int p = 1; p < n; ++p) {
            QString text = num::generalText(x, p);
            if (static_cast<float>(num::leadingNumber(text)) == static_cast<float>(x)) return text;
        }
    }
    // A digit before the point is never shown as a 0 that stands in for it:
    // 5000006 to three figures reads "5000006", not "5000000".
    return figuresText(x, n);
}

int FiguresToTellApart(int n, std::span<const double> values) {
    std::vector<double> distinct;
    for (double x : values)
        if (usableValue(x)) distinct.push_back(x);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (n = std::clamp(n, 1, MaxShownFigures); n < MaxShownFigures; ++n) {
        // Rounding keeps the order, so only neighbours can share a text.
        bool apart = true;
        QString previous;
        for (std::size_t i = 0; i < distinct.size() && apart; ++i) {
            QString text = FormatSFnStored(n, distinct[i]);
            apart = i == 0 || text != previous;
            previous = std::move(text);
        }
        if (apart) break;
    }
    return n;
}

int FiguresToTellApart(int n, std::span<const float> values) {
    return FiguresToTellApart(n, widened(values));
}

namespace {

// The rule FormatSFDistinct and FormatSFTogether share: values nearer than
// a hundred-thousandth of the spread are the same, their difference the
// rounding of a computation, and need no figures to part them.
struct Neighbourhood {
    double same = 0;
    int least = 1; // figures
    Neighbourhood(double largest, double lo, double hi)
        : same((hi - lo) * 1e-5), least(wholeDigits(largest)) {}
    static QString text(double v, int figures) { return figuresText(v, figures); }
};

} // namespace

QString FormatSFDistinct(int n, double x, std::span<const double> among) {
    return num::userText(FormatSFDistinctStored(n, x, among));
}

QString FormatSFDistinct(int n, double x, std::span<const float> among) {
    return FormatSFDistinct(n, x, widened(among));
}

QString FormatSFDistinctStored(int n, double x, std::span<const float> among) {
    return FormatSFDistinctStored(n, x, widened(among));
}

QString FormatSFDistinctStored(int n, double x, std::span<const double> among) {
    if (isMissing(x)) return {};
    if (!std::isfinite(x)) return notFiniteText(x);
    double largest = std::fabs(x);
    double lo = x, hi = x;
    for (const double v : among) {
        if (!usableValue(v)) continue;
        largest = std::max(largest, std::fabs(v));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const Neighbourhood near(largest, lo, hi);
    const int from = std::max(std::clamp(n, 1, MaxShownFigures), wholeDigits(std::fabs(x)));
    for (int figures = from; figures < MaxShownFigures; ++figures) {
        const QString t = near.text(x, figures);
        const bool apart = std::none_of(among.begin(), among.end(), [&](double v) {
            return usableValue(v) && std::fabs(v - x) > near.same && near.text(v, figures) == t;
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
        for (const double v : values) out.push_back(isMissing(v) ? QString() : notFiniteText(v));
        return out;
    }
    const double lo = sorted.front(), hi = sorted.back();
    const Neighbourhood near(std::max(std::fabs(lo), std::fabs(hi)), lo, hi);
    int figures = std::max(std::clamp(n, 1, MaxShownFigures), near.least);
    for (; figures < MaxShownFigures; ++figures) {
        // Rounding keeps the order, so only neighbours can share a text.
        bool apart = true;
        for (std::size_t i = 1; i < sorted.size() && apart; ++i)
            apart = sorted[i] - sorted[i - 1] <= near.same ||
                    near.text(sorted[i], figures) != near.text(sorted[i - 1], figures);
        if (apart) break;
    }
    for (const double v : values) {
        if (isMissing(v))
            out.emplace_back();
        else if (!std::isfinite(v))
            out.push_back(notFiniteText(v));
        else
            out.push_back(near.text(v, figures));
    }
    return out;
}

std::vector<QString> FormatSFTogetherStored(int n, std::span<const float> values) {
    return FormatSFTogetherStored(n, widened(values));
}

std::vector<QString> FormatSFTogether(int n, std::span<const double> values) {
    std::vector<QString> out = FormatSFTogetherStored(n, values);
    for (QString& t : out) t = num::userText(t);
    return out;
}

std::vector<QString> FormatSFTogether(int n, std::span<const float> values) {
    return FormatSFTogether(n, widened(values));
}

} // namespace vx
