#pragma once
// The tables of a study's printed reports, as a grid lays them out before
// they are printed: the data-collection worksheet, the treatments table, the
// results table and the factor-range table. Each is built cell by cell in a
// GridTable, the form the main window copies into its hidden print grid.
//
// Each builder traps its own errors: the error box names it, and the table
// keeps what was written before the error, which is then printed as it is.

#include "platform/printdoc.h"

#include <QString>
#include <vector>

namespace vx {

class Statistics;
class Study;

// A grid's content and layout: cell texts with their alignment and weight,
// heading rows, the merge switches (with merging on, neighbouring cells of
// equal text in a switched row or column print as one), the height of every
// row in twips (-1: the grid's own) and the width of every column in twips
// (none given: the grid's own).
struct GridTable {
    int rows = 0;
    int cols = 0;
    int fixedRows = 0;
    int fixedCols = 0;
    std::vector<PrintCell> cells;
    bool mergeCells = false;
    std::vector<bool> mergeRow;
    std::vector<bool> mergeCol;
    int rowHeight = -1;
    std::vector<int> colWidths;

    // An empty grid: no rows, columns, switches or formats.
    void clear();
    // Empty cells of that many rows and columns.
    void layout(int rows, int cols);
    // That many rows, the cells of the rows kept keeping their contents; new
    // rows are empty.
    void resizeRows(int rows);
    PrintCell& cell(int r, int c);
    const PrintCell& cell(int r, int c) const;
    const QString& text(int r, int c) const { return cell(r, c).text; }
};

// The worksheet of the study; empty for a free-form study.
void SetupWorksheet(const Study& study, GridTable& grid);
// Run by run, the level of every factor.
void SetupStats1(const Study& study, GridTable& grid);
// Run by run, the values and their statistics; empty when no response
// variable has data. The statistics are computed afresh.
void SetupStats2(const Study& study, Statistics& stats, GridTable& grid);
// Factor by factor, the least, greatest and mean setting over the runs.
void SetupStats3(const Study& study, GridTable& grid);

} // namespace vx
