#pragma once
// What the quick-study window does to the document, without a window: the
// vetting of its factor grid and the building of the one-study problem by
// its OK button.

#include "setup/factorcheck.h"
#include "setup/itemchecks.h"

#include <QString>
#include <array>
#include <vector>

namespace vx {

class AppState;
class Problem;
class RandomGen;
class Study;

// One row of the factor grid: the name as typed and the eight level cells.
struct QuickFactorRow {
    QString name;
    std::array<QString, MaxLevels> levels;
};

// Rebuilds the problem's factors and the study's factor list from the rows,
// in row order. A row without a name (blanks alone count as none) is
// skipped with its levels; the others become the factors f1, f2, ... in turn,
// named as typed. Each level cell is trimmed, empty cells are skipped and a
// number is written as the text of its single-precision value; a level that
// is not a number makes the factor non-numeric. With sortLevels the levels
// are put in ascending order of value. The first fault ends the vetting with
// its message; the factors built before it stay.
EditorCheck VetFactors(const std::vector<QuickFactorRow>& rows, Problem& problem, Study& study,
                       bool sortLevels);

// The window's controls as OK reads them.
struct QuickForm {
    QString studyName;
    std::vector<QuickFactorRow> rows;
    QString rvName;
    int reps = 0;   // the count chosen; 0 when none is
    QString design; // the name of the design chosen; empty when none is
};

// OK: builds the document afresh from the form in the open problem: the
// factors, the response variable "v1" and the study "s1" from the scratch
// study (which holds the design chosen), with a data array in a random order
// of every replication. The first fault ends it with its message and leaves
// a partly built problem that the next OK or Cancel replaces. On success the
// scratch study and response variable belong to the document and their
// slots are empty, and the document is marked changed.
EditorCheck QuickStudyOK(const QuickForm& form, AppState& a, RandomGen& gen);

} // namespace vx
