#pragma once
// Grids and printed tables: a report table laid out in a grid, and a grid
// as the document prints it (its texts, alignment, weight, heading rows and
// columns, merged blocks as the grid shows them, hidden rows and columns).

#include "platform/printdoc.h"

namespace vx {

class FlexGrid;
struct GridTable;

// The table into the grid; a column narrower than one of its texts is
// widened to it.
void copyToGrid(const GridTable& table, FlexGrid& grid);
PrintTable printTableOf(const FlexGrid& grid);

} // namespace vx
