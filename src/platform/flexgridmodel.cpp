#include "platform/flexgridmodel.h"

#include <algorithm>

namespace vx {

CellRange CellRange::normalized() const {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

bool CellRange::contains(int row, int col) const {
    const CellRange n = normalized();
    return row >= n.row1 && row <= n.row2 && col >= n.col1 && col <= n.col2;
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
    return Qt::ItemIsEnabled;
}

void FlexGridModel::setRows(int n) {
    n = std::max(0, n);
    const int old = rows();
    if (n == old) return;
    if (n > old) {
        beginInsertRows({}, old, n - 1);
        m_rows.resize(n);
        m_cells.resize(n, std::vector<FlexCell>(m_cols.size()));
        endInsertRows();
    } else {
        beginRemoveRows({}, n, old - 1);
        m_rows.resize(n);
        m_cells.resize(n);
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
        for (auto& row : m_cells)
            row.resize(n);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n, old - 1);
        m_cols.resize(n);
        for (auto& row : m_cells)
            row.resize(n);
        endRemoveColumns();
    }
}

void FlexGridModel::cellsChanged(const CellRange& range) {
    const CellRange r = range.normalized();
    if (!isValid(r.row1, r.col1) || !isValid(r.row2, r.col2)) return;
    emit dataChanged(index(r.row1, r.col1), index(r.row2, r.col2));
}

void FlexGridModel::clearCells(const CellRange& range, bool text, bool format) {
    const CellRange r = range.normalized();
    for (int row = r.row1; row <= r.row2; ++row) {
        for (int col = r.col1; col <= r.col2; ++col) {
            FlexCell& c = m_cells[row][col];
            if (text) c.text.clear();
            if (format) {
                const QString keep = c.text;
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
    }
    for (auto& c : m_cols) {
        c.data = 0;
        c.merge = false;
    }
}

std::vector<CellRange> FlexGridModel::mergedBlocks(bool mergeOn) const {
    std::vector<CellRange> blocks;
    if (!mergeOn || rows() == 0 || cols() == 0) return blocks;
    const int nr = rows(), nc = cols();
    std::vector<char> taken(static_cast<size_t>(nr) * nc, 0);
    auto at = [&](int r, int c) -> char& { return taken[static_cast<size_t>(r) * nc + c]; };

    for (int r = 0; r < nr; ++r) {
        if (!m_rows[r].merge) continue;
        for (int c = 0; c < nc;) {
            const QString& t = m_cells[r][c].text;
            int e = c;
            if (!t.isEmpty()) {
                while (e + 1 < nc && m_cells[r][e + 1].text == t &&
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
            const QString& t = m_cells[r][c].text;
            int e = r;
            if (!t.isEmpty() && !at(r, c)) {
                while (e + 1 < nr && !at(e + 1, c) && m_cells[e + 1][c].text == t &&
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
