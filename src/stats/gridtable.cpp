#include "stats/gridtable.h"

#include "platform/vxerror.h"

#include <QStringList>

namespace vx {

void GridTable::clear() {
    *this = GridTable{};
}

void GridTable::layout(int r, int c) {
    rows = r;
    cols = c;
    cells.assign(static_cast<size_t>(r) * c, PrintCell{});
    mergeRow.assign(static_cast<size_t>(r), false);
    mergeCol.assign(static_cast<size_t>(c), false);
}

void GridTable::resizeRows(int r) {
    rows = r;
    cells.resize(static_cast<size_t>(r) * cols);
    mergeRow.resize(static_cast<size_t>(r), false);
}

PrintCell& GridTable::cell(int r, int c) {
    if (r < 0 || r >= rows || c < 0 || c >= cols) throw VxError::subscript();
    return cells[static_cast<size_t>(r) * cols + c];
}

const PrintCell& GridTable::cell(int r, int c) const {
    if (r < 0 || r >= rows || c < 0 || c >= cols) throw VxError::subscript();
    return cells[static_cast<size_t>(r) * cols + c];
}

TableWriter::TableWriter(GridTable& table, int columns, QColor titleColour)
    : grid(table), cols(columns), titles(titleColour) {
    grid.clear();
    grid.layout(1, cols);
    grid.fixedRows = 1;
    grid.mergeCells = true;
}

void TableWriter::ensure(int row) {
    if (row >= grid.rows) grid.resizeRows(row + 1);
}

void TableWriter::text(int row, int col, const QString& t) {
    ensure(row);
    grid.cell(row, col).text = t;
}

QString TableWriter::text(int row, int col) const {
    return row < grid.rows ? grid.text(row, col) : QString();
}

void TableWriter::back(int row, int col1, int col2, const QColor& c) {
    ensure(row);
    for (int col = col1; col <= col2; ++col)
        grid.cell(row, col).back = c;
}

void TableWriter::bold(int row, int col1, int col2) {
    ensure(row);
    for (int col = col1; col <= col2; ++col)
        grid.cell(row, col).bold = true;
}

void TableWriter::titleRow(int row, const QString& t) {
    ensure(row);
    grid.mergeRow[size_t(row)] = true;
    for (int col = 0; col < cols; ++col)
        text(row, col, t);
    back(row, 0, cols - 1, titles);
}

void TableWriter::captions(const QString& captions) {
    const QStringList parts = captions.split(u'|');
    for (int col = 0; col < cols && col < parts.size(); ++col)
        text(0, col, parts[col]);
}

void TableWriter::finish() {
    grid.resizeRows(cur + 3);
    for (int r = 0; r < grid.rows; ++r)
        for (int col = 0; col < cols; ++col)
            grid.cell(r, col).align =
                col == 0 && !grid.mergeRow[size_t(r)] ? Qt::AlignHCenter : Qt::AlignLeft;
}

} // namespace vx
