#pragma once
// The design viewer's table without its window: each run's factor settings
// and contrast entries, and the valid aliases of each contrast beneath the
// runs. Rows and columns count from 0:
//   row 0            "Treatments" over the factors, "Contrasts" over the rest
//   row 1            factor names and contrast words
//   row 2            "Run"; each contrast's main factor
//   rows 3..R+2      run number, factor settings, contrast entries
//   rows R+3..R+2+A  "Alias:" and the aliases, one per row
// Column 0 holds the run numbers, then one column per factor and per
// contrast, and one spare column at the end.

#include "frame/texttable.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vx {

class Study;

struct DesignView {
    TextTable cells;
    int runs = 0;      // R
    int factors = 0;   // nF
    int contrasts = 0; // nC
    int aliasRows = 0; // A: the most valid aliases of any contrast
    // The contrast block is coloured: the design has contrasts and is not
    // unstructured.
    bool contrastsColoured = false;
    // Alias rows were written.
    bool aliasesWritten = false;
    // Each contrast's meaning for its main factor (sMain), for the tooltip.
    std::vector<QString> meanings;

    int lastColumn() const { return factors + contrasts + 1; }
    // The contrast shown in the column (1..nC), or 0.
    int contrastAt(int column) const {
        const int c = column - factors;
        return c >= 1 && c <= contrasts ? c : 0;
    }
};

// Builds the table of the study's design. conShowPlus writes "+" before
// positive entries. An error stops the table where it is and is reported
// under LoadViewDesign.
DesignView BuildDesignView(const Study& study, bool conShowPlus);

// The table as print-log lines: each row's cells joined by TAB; in a merged
// row, a cell that repeats the text of the cell before it is left empty, so
// that each heading is written once.
QStringList DesignLogLines(const TextGrid& grid);

} // namespace vx
