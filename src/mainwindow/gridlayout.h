#pragma once
// Where a study's values and notes sit in the data grid.
//
// The data grid has four layouts: three chosen by the GridMode setting, and a
// free-form one that a study with the DesUnstructured design bit always gets.
// Everything that addresses a cell of a run, replication and response column
// (laying out, loading, highlighting, editing, reading back, the clipboard
// and the collection window) asks this value for its row and column, so the
// layout is written once.
//
// Terms: F factors, N runs, R replications shown (1 for a free-form study),
// C response columns per replication. The response-column sequence takes the
// study's response variables in order; each contributes its raw column and,
// when it has a transform, its transformed column right after it. Rows and
// columns count from 0; runs, replications, positions and response
// variables from 1.

#include "model/study.h"

#include <optional>
#include <vector>

namespace vx {

class Study;

enum GridModes : int {
    GridSectionsBeneath = 0,   // each replication a section of rows beneath the last
    GridGroupedByResponse = 1, // one row per run; a response column's replications side by side
    GridSectionsRight = 2,     // one row per run; each replication a block to the right
};

class GridLayout {
public:
    enum class Kind { None, SectionsBeneath, GroupedByResponse, SectionsRight, FreeForm };

    // Run rows of a free-form grid.
    static constexpr int FreeFormRows = MaxFreeFormRuns;
    // Column code of a transformed column: its response variable's number plus this.
    static constexpr int TransformedCode = 100;

    struct Position {
        int rv = 0;               // response variable (position in StudyRespVars)
        bool transformed = false; // its transformed column
        bool operator==(const Position&) const = default;
    };
    // A response cell of the grid.
    struct Cell {
        int run = 0, rep = 0, pos = 0;
    };

    GridLayout() = default;
    // The layout the study gets under the GridMode value; Kind::None for an
    // unknown mode (no grid is built then).
    static GridLayout of(const Study& study, int gridMode);

    Kind kind() const { return m_kind; }
    bool isValid() const { return m_kind != Kind::None; }
    bool isFreeForm() const { return m_kind == Kind::FreeForm; }
    bool isSectionsBeneath() const { return m_kind == Kind::SectionsBeneath; }

    int factorCount() const { return m_F; }
    int runCount() const { return m_N; }        // the study's runs
    int repCount() const { return m_R; }        // replications shown
    int positionCount() const { return m_C; }   // response columns per replication
    int rvCount() const { return int(m_rawPos.size()); }
    // Rows that carry a run number: N, or 500 for a free-form grid and for a
    // grouped grid of a study without runs.
    int runRows() const { return m_runRows; }

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    int notesCol() const { return m_cols - 1; }

    const Position& position(int pos) const { return m_seq.at(pos - 1); }
    int rawPosition(int rv) const { return m_rawPos.at(rv - 1); }
    int transformedPosition(int rv) const; // 0 when the variable has no transform

    // The row of a run in a replication's section (the same row for every
    // replication in the horizontal and free-form layouts).
    int rowOf(int run, int rep) const;
    int colOf(int pos, int rep) const;
    // The column code: rv on raw columns, rv + 100 on transformed ones, 0 elsewhere.
    int colData(int col) const;
    // Heading rows carry code 1.
    bool isHeadingRow(int row) const;
    // The response cell at a grid cell; none for headings, factor and notes
    // cells, and rows beyond the runs.
    std::optional<Cell> cellAt(int row, int col) const;
    // The run and replication whose note a row's notes cell holds: every
    // replication has its own in the sections-beneath layout; elsewhere the
    // row belongs to the run (replication 0: any).
    std::optional<Cell> noteOwnerAt(int row) const;
    // The transformed column paired with a raw column, or -1.
    int pairedTransformedCol(int col) const;

    bool operator==(const GridLayout& o) const = default;

private:
    Kind m_kind = Kind::None;
    int m_F = 0, m_N = 0, m_R = 0, m_C = 0, m_runRows = 0;
    int m_rows = 0, m_cols = 0, m_fixedRows = 0, m_fixedCols = 0;
    std::vector<Position> m_seq;
    std::vector<int> m_rawPos;
};

} // namespace vx
