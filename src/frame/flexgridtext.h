#pragma once
// A grid window's cells as a text table, for the print log and the text
// reports: a row the grid merges (its merge switch on, and merging on for
// the grid) counts as a merged title row.

#include "frame/texttable.h"

namespace vx {

class FlexGrid;

class FlexGridText : public TextGrid {
public:
    explicit FlexGridText(const FlexGrid& grid) : m_grid(grid) {}
    int rowCount() const override;
    int columnCount() const override;
    QString cellText(int row, int column) const override;
    bool isMergedRow(int row) const override;

private:
    const FlexGrid& m_grid;
};

} // namespace vx
