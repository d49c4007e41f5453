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

QString MeasurementText(float x) {
    if (x != 0.0f && std::fabs(x) < 1e-5f) return num::userSingleText(x);
    return ValueToText(x);
}

float TextToSingle(const QString& text) {
    const auto v = num::userNumber(text);
    if (!v || std::fabs(*v) > 3.4028234663852886e38) return 0.0f;
    return static_cast<float>(*v);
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

int FiguresToTellApart(int n, std::span<const float> values) {
    std::vector<float> distinct;
    for (float x : values)
        if (x != MissingValue && std::isfinite(x)) distinct.push_back(x);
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

QString FormatSFDistinct(int n, float x, const std::vector<float>& among) {
    return num::userText(FormatSFDistinctStored(n, x, among));
}

QString FormatSFDistinctStored(int n, float x, const std::vector<float>& among) {
    if (x == MissingValue) return {};
    if (!std::isfinite(x)) return num::singleText(x);
    const auto usable = [](float v) { return v != MissingValue && std::isfinite(v); };
    double largest = std::fabs(static_cast<double>(x));
    double lo = x, hi = x;
    for (const float v : among) {
        if (!usable(v)) continue;
        largest = std::max(largest, std::fabs(static_cast<double>(v)));
        lo = std::min(lo, static_cast<double>(v));
        hi = std::max(hi, static_cast<double>(v));
    }
    const double noise = largest * 1e-6;
    // Neighbours nearer to x than a hundred-thousandth of the values' spread
    // are the same value, told apart only by the rounding of a computation.
    const double same = (hi - lo) * 1e-5;
    const auto text = [&](float v, int figures) {
        if (std::fabs(static_cast<double>(v)) < noise) return QStringLiteral("0");
        return num::generalText(static_cast<double>(v), figures);
    };
    for (int figures = std::clamp(n, 1, MaxShownFigures); figures < MaxShownFigures; ++figures) {
        const QString t = text(x, figures);
        const bool apart = std::none_of(among.begin(), among.end(), [&](float v) {
            return usable(v) && std::fabs(static_cast<double>(v) - x) > same && text(v, figures) == t;
        });
        if (apart) return t;
    }
    return text(x, MaxShownFigures);
}

} // namespace vx
