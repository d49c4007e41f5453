#pragma once
// The table behind a FlexGrid: every cell's text and format, the per-row and
// per-column codes, sizes, merge switches and drop-down lists, and the number
// of fixed (heading) rows and columns. It knows nothing of painting or
// editing; FlexGrid is the widget on top of it and the one reader of the
// formats. To the item-view machinery the model offers the cell texts alone
// (the display role); the grid paints every cell itself.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

namespace vx {

// A block of cells. The corners may come in either order; normalized() puts
// row1 <= row2 and col1 <= col2.
struct CellRange {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;

    CellRange() = default;
    CellRange(int row, int col) : row1(row), col1(col), row2(row), col2(col) {}
    CellRange(int r1, int c1, int r2, int c2) : row1(r1), col1(c1), row2(r2), col2(c2) {}

    CellRange normalized() const;
    bool contains(int row, int col) const;
    bool isSingleCell() const { return row1 == row2 && col1 == col2; }
    int rowCount() const { return normalized().row2 - normalized().row1 + 1; }
    int colCount() const { return normalized().col2 - normalized().col1 + 1; }
    bool operator==(const CellRange&) const = default;
};

// A cell's check box: none, ticked or not ticked (the numbers 0, 1 and 2 that
// dialogs store and compare).
enum class CheckState : uint8_t { None = 0, Checked = 1, Unchecked = 2 };

// Rows and columns are handled alike; where they differ, this says which.
enum class FlexAxis { Rows, Cols };

// One cell. Its own colours are kept as 32-bit values beside a flag each,
// so that a long list costs little more than its texts.
struct FlexCell {
    QString text;
    QRgb backRgb = 0;
    QRgb foreRgb = 0;
    Qt::Alignment align = {}; // empty: the column's alignment
    bool bold = false;
    CheckState check = CheckState::None;
    bool hasBack = false; // else the grid's colour for the cell's kind
    bool hasFore = false; // likewise

    // An invalid colour gives the cell back the grid's.
    void setBack(const QColor& c) {
        hasBack = c.isValid();
        backRgb = hasBack ? c.rgba() : 0;
    }
    void setFore(const QColor& c) {
        hasFore = c.isValid();
        foreRgb = hasFore ? c.rgba() : 0;
    }
};

// What a row, and a column, carries.
struct FlexLineInfo {
    int data = 0;
    bool merge = false;
    int size = -1; // twips; -1 is the grid's default height or width, 0 hides the line
    bool wrap = false; // a row: its texts break between words, its height follows them
};

struct FlexColInfo : FlexLineInfo {
    Qt::Alignment align = {};      // alignment of the scrollable cells; empty: left and centre
    Qt::Alignment fixedAlign = {}; // alignment of the fixed cells; empty: as align
    QString comboList;             // "|"-separated drop-down items; empty: plain text
    int maxLength = 0;             // characters the editor takes; 0: no limit of ours
};

// The cells, row by row in blocks of BlockRows rows: a grid that grows by
// many rows at a time allocates a block at a time and never moves the
// blocks it has, and a small grid holds no more than its cells.
class FlexCellStore {
public:
    static constexpr int BlockRows = 256;

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Keeps the cells inside both the old and the new size; new ones are empty.
    void resize(int rows, int cols);
    const FlexCell& at(int row, int col) const {
        return m_blocks[size_t(row / BlockRows)][size_t(row % BlockRows) * m_cols + col];
    }
    FlexCell& at(int row, int col) {
        return m_blocks[size_t(row / BlockRows)][size_t(row % BlockRows) * m_cols + col];
    }

private:
    // Every block but the last holds BlockRows rows; the last the rest.
    std::vector<std::vector<FlexCell>> m_blocks;
    int m_rows = 0;
    int m_cols = 0;
};

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int rows() const { return static_cast<int>(m_rows.size()); }
    int cols() const { return static_cast<int>(m_cols.size()); }
    // Grows or shrinks at the end; new cells, rows and columns start empty.
    void setRows(int rows);
    void setCols(int cols);

    int count(FlexAxis a) const { return a == FlexAxis::Rows ? rows() : cols(); }
    void resize(FlexAxis a, int n) { a == FlexAxis::Rows ? setRows(n) : setCols(n); }

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    int fixedCount(FlexAxis a) const { return a == FlexAxis::Rows ? m_fixedRows : m_fixedCols; }
    void setFixedCount(FlexAxis a, int n) { (a == FlexAxis::Rows ? m_fixedRows : m_fixedCols) = n; }
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    bool isValid(int row, int col) const {
        return row >= 0 && row < rows() && col >= 0 && col < cols();
    }
    const FlexCell& cell(int row, int col) const { return m_cells.at(row, col); }
    FlexCell& cellRef(int row, int col) { return m_cells.at(row, col); }
    const FlexLineInfo& lineInfo(FlexAxis a, int i) const {
        return a == FlexAxis::Rows ? m_rows[i] : m_cols[i];
    }
    FlexLineInfo& lineInfoRef(FlexAxis a, int i) {
        return a == FlexAxis::Rows ? m_rows[i] : static_cast<FlexLineInfo&>(m_cols[i]);
    }
    const FlexColInfo& colInfo(int col) const { return m_cols[col]; }
    FlexColInfo& colInfoRef(int col) { return m_cols[col]; }

    // Tells the views that the cells of the range changed.
    void cellsChanged(const CellRange& range);

    // Clears text and/or format of the cells in range (already clipped).
    void clearCells(const CellRange& range, bool text, bool format);
    // Row and column codes and merge switches back to 0 / off.
    void clearCodes();

    // The blocks shown as one cell. With merging on, a row whose merge switch
    // is set joins neighbouring cells of equal, non-empty text; a column whose
    // switch is set does the same downwards for the cells a row merge has not
    // taken. A block never crosses from fixed into scrollable cells.
    std::vector<CellRange> mergedBlocks(bool mergeOn) const;

private:
    FlexCellStore m_cells;
    std::vector<FlexLineInfo> m_rows;
    std::vector<FlexColInfo> m_cols;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
};

} // namespace vx
