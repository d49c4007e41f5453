#pragma once
// The check behind the factor editor's OK and Next buttons: it rebuilds the
// editor's scratch factor from the values as typed and says what is wrong.

#include "setup/itemchecks.h"

#include <QString>
#include <array>

namespace vx {

class Factor;
class Problem;

inline constexpr int MaxLevels = 8;
inline constexpr int LevelNameLimit = 6;

// What the factor editor holds: the texts of its boxes, its two check boxes
// and the three columns of its level rows (coded value, value or name,
// description).
struct FactorForm {
    struct Row {
        QString coding;
        QString value;
        QString desc;
    };
    QString name;
    QString abbr;
    QString desc;
    bool nonNumeric = false;
    bool noise = false;
    std::array<Row, MaxLevels> rows;
};

struct FactorCheck : EditorCheck {
    // The level count of a factor that studies use has changed: the studies
    // go when the user agrees.
    bool askDeleteStudies = false;
};

// Rebuilds `factor` (the factor being edited under key curKey) from the form:
// name, abbreviation and description trimmed, the flags, and one level per
// filled row, in row order. A numeric level is stored as the text of its
// single-precision value ("10.0" becomes "10"). Refuses a blank name, a name
// another factor has, fewer than two levels, a level longer than six
// characters, a numeric factor's level that is not a number and two equal
// levels (after that normalisation); the level checks all run and the last
// message stands. usedLevels is the level count the factor had when the
// editor opened if studies use it, else 0. sortLevels puts a numeric
// factor's levels in ascending order, except for a factor that studies use
// and that keeps its level count: their runs name levels by position.
FactorCheck ValidateFactor(Factor& factor, const FactorForm& form, const Problem& problem,
                           const QString& curKey, bool sortLevels, int usedLevels);

// A level as typed, ready to store: trimmed, and a number written as the
// text of its single-precision value ("1.50" becomes "1.5", "0010" "10").
// *isNumber says whether it was a number; one beyond the range of single
// precision stays as typed and counts as a name.
QString LevelText(const QString& typed, bool* isNumber);

// The coded values of the levels in the rows, as the editor's first column
// shows them (three significant figures); empty texts for a non-numeric
// factor and for rows whose values are not all numbers.
std::array<QString, MaxLevels> LevelCodings(const FactorForm& form);

} // namespace vx
