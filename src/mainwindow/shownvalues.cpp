#include "mainwindow/shownvalues.h"

#include "platform/numtext.h"
#include "platform/valuetext.h"

#include <cmath>
#include <limits>

namespace vx {

MeasurementEntry ReadMeasurement(const QString& typed) {
    using Kind = MeasurementEntry::Kind;
    const QString text = typed.trimmed();
    if (text.isEmpty()) return {};
    const auto v = num::userNumber(text);
    if (!v) return {Kind::NotANumber};
    // A double beyond the limit is no single to round to (1e40 is none at all).
    if (!(std::fabs(*v) < static_cast<double>(EntryLimit))) return {Kind::OutOfRange};
    const float x = static_cast<float>(*v);
    // Below the limit, a number may still round up to it.
    if (!(std::fabs(x) < EntryLimit)) return {Kind::OutOfRange};
    return {Kind::Number, x};
}

void ShownValues::keep(At at, const QString& text, float value, const QString& stored) {
    m_cells[at] = Shown{text, value, stored};
}

const ShownValues::Shown* ShownValues::unchanged(At at, const QString& text) const {
    const auto it = m_cells.find(at);
    return it != m_cells.end() && it->second.text == text ? &it->second : nullptr;
}

float ShownValues::value(At at, const QString& text) const {
    if (const Shown* s = unchanged(at, text)) return s->value;
    return TextToValue(text);
}

QString ShownValues::storedText(At at, const QString& text) const {
    if (const Shown* s = unchanged(at, text); s && !s->stored.isEmpty()) return s->stored;
    return num::wholeSingleText(TextToValue(text));
}

std::map<int, ShownValues::Shown> ShownValues::row(int r) const {
    std::map<int, Shown> out;
    for (auto it = m_cells.lower_bound({r, std::numeric_limits<int>::min()}); it != m_cells.end() && it->first.first == r; ++it)
        out[it->first.second] = it->second;
    return out;
}

void ShownValues::keepRow(int r, const std::map<int, Shown>& cells) {
    for (const auto& [col, shown] : cells)
        m_cells[{r, col}] = shown;
}

} // namespace vx
