#include "frame/texttable.h"

#include "platform/vxerror.h"

namespace vx {

TextTable::TextTable(int rows, int columns) {
    resize(rows, columns);
}

void TextTable::resize(int rows, int columns) {
    if (rows < 0 || columns < 0) throw VxError::subscript();
    std::vector<QString> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(columns, m_columns); ++c)
            cells[static_cast<size_t>(r) * columns + c] =
                m_cells[static_cast<size_t>(r) * m_columns + c];
    m_cells = std::move(cells);
    m_merged.resize(static_cast<size_t>(rows), false);
    m_rows = rows;
    m_columns = columns;
}

void TextTable::check(int row, int column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns) throw VxError::subscript();
}

void TextTable::setText(int row, int column, const QString& text) {
    check(row, column);
    m_cells[static_cast<size_t>(row) * m_columns + column] = text;
}

void TextTable::setMergedRow(int row, bool merged) {
    check(row, 0);
    m_merged[static_cast<size_t>(row)] = merged;
}

void TextTable::setRow(int row, const std::vector<QString>& cells) {
    for (size_t c = 0; c < cells.size(); ++c)
        setText(row, static_cast<int>(c), cells[c]);
}

QString TextTable::cellText(int row, int column) const {
    check(row, column);
    return m_cells[static_cast<size_t>(row) * m_columns + column];
}

bool TextTable::isMergedRow(int row) const {
    if (row < 0 || row >= m_rows) throw VxError::subscript();
    return m_merged[static_cast<size_t>(row)];
}

} // namespace vx
