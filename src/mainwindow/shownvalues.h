#pragma once
// Stored values shown in a grid for editing, and values typed over them: the
// one rule of the data grid and the data-collection window.
//
// A typed, pasted or gauge-read measurement is its text read as a double
// once and rounded to the nearest single once (123456.789 is 123456.7890625,
// 16777217 is 16777216), and it is shown whole (WholeValueText), so its text
// reads back as that single. A cell left as it was loaded gives back the very
// value it was loaded from (a stored -0 shows "0"), and a free-form setting
// its stored text ("10.50" shows "10.5").

#include "platform/specialvalues.h"

#include <QString>
#include <map>
#include <utility>

namespace vx {

// Typed values must be smaller than this in size: 999999500 as a single.
// Larger ones would reach the values that mark missing and invalid cells.
inline constexpr float EntryLimit = 999999488.0f;

// What a typed or pasted text is as a measurement.
struct MeasurementEntry {
    enum class Kind { Empty, Number, NotANumber, OutOfRange };
    Kind kind = Kind::Empty;
    float value = MissingValue; // the single of a Number
    bool isNumber() const { return kind == Kind::Number; }
};
// The text (blanks around it allowed) in the user's number format.
MeasurementEntry ReadMeasurement(const QString& typed);

// The cells of a grid as they were loaded: the text each showed and what it
// stood for, by (row, column).
class ShownValues {
public:
    using At = std::pair<int, int>;
    struct Shown {
        QString text;
        float value = MissingValue;
        QString stored; // a free-form setting's stored text, else empty
    };

    void keep(At at, const QString& text, float value, const QString& stored = {});
    void keep(At at, const Shown& shown) { m_cells[at] = shown; }
    // The cell now holds what was typed into it, even where it reads as before.
    void forget(At at) { m_cells.erase(at); }
    void clear() { m_cells.clear(); }

    // Whether the cell still shows the text it was loaded with.
    bool isUnchanged(At at, const QString& text) const { return unchanged(at, text); }
    // What a cell that now shows `text` gives back: the value it was loaded
    // from while it shows the text it was loaded with, else the text read as
    // the user's entry (TextToValue).
    float value(At at, const QString& text) const;
    // The same for a free-form setting, as stored text ("." for the point).
    QString storedText(At at, const QString& text) const;

    // The cells of one row, by column.
    std::map<int, Shown> row(int r) const;
    void keepRow(int r, const std::map<int, Shown>& cells);

private:
    const Shown* unchanged(At at, const QString& text) const;

    std::map<At, Shown> m_cells;
};

} // namespace vx
