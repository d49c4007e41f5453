/*
 * Carries tables between the grid control and plain table data, one function for each direction. A
 * report's GridTable is written into a FlexGrid cell by cell, and a FlexGrid is read back into the
 * PrintTable that a document prints. The two share no state, and the row and column counts are set
 * first in both, since the cells are then addressed by index.
 */
#include "guibase/printgrid.h"

#include "stats/gridtable.h"
#include "platform/flexgrid.h"

#include <set>
#include <tuple>

namespace vx {

void copyToGrid(const GridTable& t, FlexGrid& g) {
    g.clear();
    g.setRows(t.rows);
    g.setCols(t.cols);
    g.setFixedRows(t.fixedRows);
    g.setFixedCols(t.fixedCols);
    // -1 keeps the grid's own heights (the grid would take it for 0: hidden).
    if (t.rowHeight >= 0) g.setRowHeight(-1, t.rowHeight);
    g.setMergeCells(t.mergeCells);
    for (int r = 0; r < t.rows; ++r) {
        if (t.mergeRow[static_cast<size_t>(r)]) g.setMergeRow(r, true);
        for (int c = 0; c < t.cols; ++c) {
            const PrintCell& cell = t.cell(r, c);
            g.setText(r, c, cell.text);
            // The vertical centring is added here; printTableOf masks it off again and keeps the
            // horizontal part.
            g.setCellAlignment(CellRange(r, c), cell.align | Qt::AlignVCenter);
            if (cell.bold) g.setCellBold(CellRange(r, c), true);
            if (cell.back.isValid()) g.setCellBackColor(CellRange(r, c), cell.back);
            if (cell.fore.isValid()) g.setCellForeColor(CellRange(r, c), cell.fore);
        }
    }
    for (int c = 0; c < t.cols; ++c) {
        if (t.mergeCol[static_cast<size_t>(c)]) g.setMergeCol(c, true);
        // colWidths may be shorter than the table is wide, and the columns past its end get no
        // width here. mergeRow and mergeCol are indexed without such a test, so they need an entry
        // per row and per column.
        if (static_cast<size_t>(c) < t.colWidths.size()) g.setColWidth(c, t.colWidths[static_cast<size_t>(c)]);
    }
    // The widths are the least a column has: a longer text widens its column.
    g.widenColToText(-1);
    // A negative givingCol turns into a huge index, which the test for >= 0 keeps from being used.
    const auto giving = static_cast<size_t>(t.givingCol);
    g.setGivingCol(t.givingCol, t.givingCol >= 0 && giving < t.colWidths.size() ? t.colWidths[giving] : 0);
}

PrintTable printTableOf(const FlexGrid& g) {
    PrintTable t;
    t.resize(g.rows(), g.cols());
    t.fixedRows = g.fixedRows();
    t.fixedCols = g.fixedCols();
    // A merged block can be met again from another of its cells; the set keeps one copy of the
    // same four corners.
    std::set<std::tuple<int, int, int, int>> spans;
    for (int r = 0; r < t.rows; ++r) {
        t.hiddenRows[static_cast<size_t>(r)] = g.rowHeight(r) == 0;
        // Ends as the greatest row height: rows of 17, 0 and 34 give 34, unless the table started
        // higher.
        t.minRowHeight = std::max<double>(t.minRowHeight, g.rowHeight(r));
        for (int c = 0; c < t.cols; ++c) {
            PrintCell& cell = t.cell(r, c);
            cell.text = g.text(r, c);
            cell.align = g.cellAlignment(r, c) & Qt::AlignHorizontal_Mask;
            cell.bold = g.cellBold(r, c);
            // Colours of the cell's own (highlights, extrapolated values)
            // print; the grid's own colours do not.
            const bool fixed = g.isFixedCell(r, c);
            const QColor back = g.cellBackColor(r, c), fore = g.cellForeColor(r, c);
            if (back != g.color(fixed ? GridColor::BackFixed : GridColor::Back)) cell.back = back;
            if (fore != g.color(fixed ? GridColor::ForeFixed : GridColor::Fore)) cell.fore = fore;
            const CellRange m = g.mergedRange(r, c).normalized();
            if (!m.isSingleCell()) spans.insert({m.row1, m.col1, m.row2, m.col2});
        }
    }
    for (int c = 0; c < t.cols; ++c) t.hiddenCols[static_cast<size_t>(c)] = g.colWidth(c) == 0;
    for (const auto& [r1, c1, r2, c2] : spans) t.spans.push_back({r1, c1, r2, c2});
    return t;
}

} // namespace vx
