#pragma once
// A table of cell texts as a view shows it: the rows and columns of a grid,
// with the rows that the grid shows merged into one cell (title rows). The
// print log and the text reports write such tables; a grid window offers its
// contents through the same interface.

#include <QString>
#include <vector>

namespace vx {

class TextGrid {
public:
    virtual ~TextGrid() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // Raises "Subscript out of range" outside the table.
    virtual QString cellText(int row, int column) const = 0;
    virtual bool isMergedRow(int row) const = 0;
};

class TextTable : public TextGrid {
public:
    TextTable(int rows = 0, int columns = 0);

    void resize(int rows, int columns);
    void setText(int row, int column, const QString& text);
    void setMergedRow(int row, bool merged = true);
    // Fills one row from its cells, left to right (columns beyond the list stay as they are).
    void setRow(int row, const std::vector<QString>& cells);

    int rowCount() const override { return m_rows; }
    int columnCount() const override { return m_columns; }
    QString cellText(int row, int column) const override;
    bool isMergedRow(int row) const override;

private:
    void check(int row, int column) const;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<QString> m_cells;
    std::vector<bool> m_merged;
};

} // namespace vx
