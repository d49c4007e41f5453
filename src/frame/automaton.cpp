#include "frame/automaton.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {
const QRgb Colours[4] = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
}

QColor AutomatonColour(int number) {
    return QColor(Colours[number >= 0 && number < 4 ? number : 0]);
}

int GetColourNumber(QRgb colour) {
    const QRgb c = colour & 0xFFFFFF;
    for (int n = 3; n >= 1; --n)
        if (c == (Colours[n] & 0xFFFFFF)) return n;
    return 0;
}

bool IsAutomatonRule(const QString& rule) {
    if (rule.size() != 10) return false;
    for (const QChar c : rule)
        if (c < u'0' || c > u'3') return false;
    return true;
}

AutomatonRow FirstAutomatonRow(int w) {
    AutomatonRow row(static_cast<std::size_t>(std::max(w, 0)), 0);
    if (w > 0) {
        const auto mid = static_cast<long>(std::nearbyint(w / 2.0));
        row[static_cast<std::size_t>(std::min<long>(mid, w - 1))] = 1;
    }
    return row;
}

AutomatonRow NextAutomatonRow(const QString& rule, const AutomatonRow& above) {
    const std::size_t w = above.size();
    AutomatonRow row(w, Background);
    const auto value = [&](std::size_t x) { return above[x] < 0 ? 0 : above[x]; };
    for (std::size_t x = 1; x + 1 < w; ++x) {
        const int s = value(x - 1) + value(x) + value(x + 1);
        row[x] = static_cast<int8_t>(rule.at(s).unicode() - u'0');
    }
    return row;
}

} // namespace vx
