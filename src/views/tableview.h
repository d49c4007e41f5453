#pragma once
// What the table views share: a table computed in core shown in the main
// window's grid.

#include "views/dispatcher.h"

namespace vx {

struct GridTable;

// Copies the table into the view grid (read-only), shows the grid as the
// view and then shows the error, when there is one, in the error box.
void ShowTableView(ViewHost& w, const GridTable& table, const GridView& view,
                   const QString& error);

} // namespace vx
