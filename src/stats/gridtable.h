#pragma once
// A table as a grid lays it out (GridTable), and the writer that fills one
// row by row, growing it to its content (TableWriter). The analyses' tables
// (ANOVA, regression) and the printed reports are built this way, without
// widgets; the window side copies a GridTable into a grid.

#include "platform/printdoc.h"

#include <QColor>
#include <QString>
#include <vector>

namespace vx {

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
    // The column of long texts that gives way where the grid's view is too
    // narrow for every column, down to its width in colWidths: its cut texts
    // show whole under the mouse (-1: none).
    int givingCol = -1;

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

// Fills a table of a fixed number of columns and as many rows as are
// written: writing below the last row adds rows. It starts the table afresh
// with one heading row and merging on; title rows are merged across.
class TableWriter {
public:
    TableWriter(GridTable& grid, int cols, QColor titles);

    GridTable& grid;
    int cols;
    int cur = 0; // the current row
    QColor titles;

    void text(int row, int col, const QString& t);
    QString text(int row, int col) const;
    void back(int row, int col1, int col2, const QColor& c);
    void bold(int row, int col1, int col2);
    // One text across columns 0 .. cols-1 of a merged row, on the title colour.
    void titleRow(int row, const QString& t);
    // The heading row from "|"-separated captions, column 0 first.
    void captions(const QString& captions);
    // The end of the table: two empty rows below the current one; every
    // cell left-aligned, column 0 centred (a title row reads from the left).
    void finish();

private:
    void ensure(int row);
};

} // namespace vx
