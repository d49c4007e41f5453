#include "mainwindow/gridlayout.h"

#include "model/study.h"

#include <algorithm>

namespace vx {

GridLayout GridLayout::of(const Study& s, int gridMode) {
    GridLayout g;
    g.m_F = s.Factors.count();
    g.m_N = std::max<int>(s.iNumRuns, 0);
    for (int rv = 1; rv <= s.StudyRespVars.count(); ++rv) {
        g.m_seq.push_back({rv, false});
        g.m_rawPos.push_back(int(g.m_seq.size()));
        if (s.StudyRespVars.item(rv)->iType > 0) g.m_seq.push_back({rv, true});
    }
    g.m_C = int(g.m_seq.size());
    const int F = g.m_F, N = g.m_N, C = g.m_C;

    if (s.iDesFlag & DesUnstructured) {
        g.m_kind = Kind::FreeForm;
        g.m_R = 1;
        g.m_runRows = FreeFormRows;
        g.m_rows = FreeFormRows + 2;
        g.m_cols = F + C + 2;
        g.m_fixedRows = 2;
        g.m_fixedCols = 1;
        return g;
    }
    g.m_R = std::max<int>(s.iReps, 1);
    const int R = g.m_R;
    switch (gridMode) {
    case GridSectionsBeneath:
        g.m_kind = Kind::SectionsBeneath;
        g.m_runRows = N;
        g.m_rows = (N + 2) * R;
        g.m_cols = F + C + 2;
        g.m_fixedRows = 0;
        break;
    case GridGroupedByResponse:
        g.m_kind = Kind::GroupedByResponse;
        g.m_runRows = N == 0 ? FreeFormRows : N;
        g.m_rows = g.m_runRows + 2;
        g.m_cols = F + R * C + 2;
        g.m_fixedRows = 2;
        break;
    case GridSectionsRight:
        g.m_kind = Kind::SectionsRight;
        g.m_runRows = N;
        g.m_rows = N + 2;
        g.m_cols = F + R * C + 2;
        g.m_fixedRows = 2;
        break;
    default:
        g.m_kind = Kind::None;
        return g;
    }
    g.m_fixedCols = F + 1;
    return g;
}

int GridLayout::transformedPosition(int rv) const {
    const int j = rawPosition(rv);
    return j < m_C && m_seq[j].transformed ? j + 1 : 0;
}

int GridLayout::rowOf(int run, int rep) const {
    if (m_kind == Kind::SectionsBeneath) return (m_N + 2) * (rep - 1) + run + 1;
    return run + 1;
}

int GridLayout::colOf(int pos, int rep) const {
    switch (m_kind) {
    case Kind::GroupedByResponse:
        return m_F + (pos - 1) * m_R + rep;
    case Kind::SectionsRight:
        return m_F + (rep - 1) * m_C + pos;
    default:
        return m_F + pos;
    }
}

int GridLayout::colData(int col) const {
    const int first = m_F + 1;
    const int last = notesCol() - 1;
    if (col < first || col > last) return 0;
    const int off = col - first; // 0-based within the response block(s)
    int pos = 0;
    if (m_kind == Kind::GroupedByResponse)
        pos = off / m_R + 1;
    else
        pos = off % m_C + 1;
    const Position& p = position(pos);
    return p.transformed ? p.rv + TransformedCode : p.rv;
}

bool GridLayout::isHeadingRow(int row) const {
    if (row < 0 || row >= m_rows) return false;
    if (m_kind == Kind::SectionsBeneath) return row % (m_N + 2) < 2;
    return row < 2;
}

std::optional<GridLayout::Cell> GridLayout::noteOwnerAt(int row) const {
    if (row < 0 || row >= m_rows || isHeadingRow(row)) return std::nullopt;
    if (m_kind == Kind::SectionsBeneath)
        return Cell{row % (m_N + 2) - 1, row / (m_N + 2) + 1, 0};
    const int run = row - 1;
    if (run < 1 || run > m_runRows) return std::nullopt;
    return Cell{run, 0, 0};
}

std::optional<GridLayout::Cell> GridLayout::cellAt(int row, int col) const {
    const auto owner = noteOwnerAt(row);
    const int first = m_F + 1;
    if (!owner || col < first || col >= notesCol()) return std::nullopt;
    const int off = col - first;
    Cell c{owner->run, owner->rep, 0};
    switch (m_kind) {
    case Kind::GroupedByResponse:
        c.pos = off / m_R + 1;
        c.rep = off % m_R + 1;
        break;
    case Kind::SectionsRight:
        c.pos = off % m_C + 1;
        c.rep = off / m_C + 1;
        break;
    default:
        c.pos = off + 1;
        if (m_kind == Kind::FreeForm) c.rep = 1;
        break;
    }
    return c;
}

int GridLayout::pairedTransformedCol(int col) const {
    const int code = colData(col);
    if (code < 1 || code > TransformedCode) return -1;
    const int c = col + (m_kind == Kind::GroupedByResponse ? m_R : 1);
    return c < notesCol() && colData(c) == code + TransformedCode ? c : -1;
}

} // namespace vx
