/*
 * Keeps the grid's cells in blocks of rows and presents them to Qt's table views as a flat,
 * display-only model. Row and column records are resized together with the cell store, between the
 * begin and end calls that Qt views rely on, so a view finds both in step once the change is
 * announced. Edits made straight to cells become visible to views through cellsChanged. Merging is
 * worked out afresh from cell texts on each call and nothing of it is stored.
 */
#include "platform/flexgridmodel.h"

#include <algorithm>

namespace vx {

// Corners may come in any order, as when a selection is dragged upwards: (5,3)-(2,4) becomes
// (2,3)-(5,4).
CellRange CellRange::normalized() const {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

bool CellRange::contains(int row, int col) const {
    const CellRange n = normalized();
    return row >= n.row1 && row <= n.row2 && col >= n.col1 && col <= n.col2;
}

void FlexCellStore::resize(int rows, int cols) {
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    const auto blockRows = [](int total, size_t block) {
        return std::min(BlockRows, total - int(block) * BlockRows);
    };
    if (cols != m_cols) {
        // Another width moves every cell: the rows are laid out anew.
        FlexCellStore wider;
        // The width is set before the call so that the nested resize takes the path below instead
        // of coming back here without end.
        wider.m_cols = cols;
        wider.resize(rows, cols);
        for (int r = 0; r < std::min(rows, m_rows); ++r)
            for (int c = 0; c < std::min(cols, m_cols); ++c)
                wider.at(r, c) = std::move(at(r, c));
        *this = std::move(wider);
        return;
    }
    const size_t blocks = size_t(rows + BlockRows - 1) / BlockRows;
    m_blocks.resize(blocks);
    const size_t fullBlock = size_t(BlockRows) * size_t(cols);
    for (size_t b = 0; b < blocks; ++b) {
        std::vector<FlexCell>& block = m_blocks[b];
        const size_t cells = size_t(blockRows(rows, b)) * size_t(cols);
        // Blocks already of the right size are left alone, so adding a row at the end touches only
        // the tail of the store.
        if (block.size() == cells) continue;
        // A block that grows doubles, but never beyond a full block.
        if (cells > block.capacity())
            block.reserve(std::min(fullBlock, std::max(cells, 2 * block.capacity())));
        block.resize(cells);
    }
    m_rows = rows;
}

int FlexGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows();
}

int FlexGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols();
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !isValid(index.row(), index.column()))
        return {};
    return cell(index.row(), index.column()).text;
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Neither selectable nor editable: the grid keeps its own cursor, selection and editor.
    return Qt::ItemIsEnabled;
}

void FlexGridModel::setRows(int n) {
    n = std::max(0, n);
    const int old = rows();
    if (n == old) return;
    if (n > old) {
        // Qt takes inclusive bounds: going from 5 rows to 8 inserts 5 to 7, and going back removes
        // 5 to 7.
        beginInsertRows({}, old, n - 1);
        m_rows.resize(n);
        m_cells.resize(n, cols());
        endInsertRows();
    } else {
        beginRemoveRows({}, n, old - 1);
        m_rows.resize(n);
        m_cells.resize(n, cols());
        endRemoveRows();
    }
}

void FlexGridModel::setCols(int n) {
    n = std::max(0, n);
    const int old = cols();
    if (n == old) return;
    if (n > old) {
        beginInsertColumns({}, old, n - 1);
        m_cols.resize(n);
        m_cells.resize(rows(), n);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, old - 1);
        m_cols.resize(n);
        m_cells.resize(rows(), n);
        endRemoveColumns();
    }
}

void FlexGridModel::cellsChanged(const CellRange& range) {
    const CellRange r = range.normalized();
    if (!isValid(r.row1, r.col1) || !isValid(r.row2, r.col2)) return;
    emit dataChanged(index(r.row1, r.col1), index(r.row2, r.col2));
}

// The range must lie inside the grid, since cells are reached before cellsChanged checks the
// corners.
void FlexGridModel::clearCells(const CellRange& range, bool text, bool format) {
    const CellRange r = range.normalized();
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            FlexCell& c = m_cells.at(row, col);
            if (text) c.text.clear();
            if (format) {
                const QString keep = c.text;
                // Resetting the whole cell drops its check state along with its formatting; only
                // the text is carried over.
                c = FlexCell{};
                c.text = keep;
            }
        }
    }
    cellsChanged(r);
}

void FlexGridModel::clearCodes() {
    for (auto& r : m_rows) {
        r.data = 0;
        r.merge = false;
        r.wrap = false;
    }
    for (auto& c : m_cols) {
        c.data = 0;
        c.merge = false;
    }
}

// Blocks are one row high or one column wide, never overlap, and leave out single cells. Rows go
// first and mark their cells as taken, so a column run stops at a cell a row has claimed.
std::vector<CellRange> FlexGridModel::mergedBlocks(bool mergeOn) const {
    std::vector<CellRange> blocks;
    if (!mergeOn || rows() == 0 || cols() == 0) return blocks;
    const int nr = rows(), nc = cols();
    std::vector<char> taken(static_cast<size_t>(nr) * nc, 0);
    auto at = [&](int r, int c) -> char& { return taken[static_cast<size_t>(r) * nc + c]; };

    for (int r = 0; r < nr; ++r) {
        if (!m_rows[r].merge) continue;
        for (int c = 0; c < nc;) {
            const QString& t = m_cells.at(r, c).text;
            int e = c;
            if (!t.isEmpty()) {
                // Equal, non-empty neighbours join, but not across the fixed edge: with one fixed
                // column, A A A B gives a block over columns 1 to 2 only.
                while (e + 1 < nc && m_cells.at(r, e + 1).text == t &&
                       (c < m_fixedCols) == (e + 1 < m_fixedCols))
                    ++e;
            }
            if (e > c) {
                blocks.emplace_back(r, c, r, e);
                for (int k = c; k <= e; ++k)
                    at(r, k) = 1;
            }
            c = e + 1;
        }
    }
    for (int c = 0; c < nc; ++c) {
        if (!m_cols[c].merge) continue;
        for (int r = 0; r < nr;) {
            const QString& t = m_cells.at(r, c).text;
            int e = r;
            if (!t.isEmpty() && !at(r, c)) {
                while (e + 1 < nr && !at(e + 1, c) && m_cells.at(e + 1, c).text == t &&
                       (r < m_fixedRows) == (e + 1 < m_fixedRows))
                    ++e;
            }
            if (e > r) blocks.emplace_back(r, c, e, c);
            r = e + 1;
        }
    }
    return blocks;
}

} // namespace vx
