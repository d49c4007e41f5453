#pragma once
// The check-box grid of the two residual dialogs: one row per chart
// offered, a tick in column 0, the chart's token in the hidden column 1 and
// its text in column 2. Only the ticks can be edited.

#include "analysis/analysisoptions.h"

#include <functional>
#include <vector>

class QWidget;

namespace vx {

class FlexGrid;

// The grid grd1, without rows; `edited` runs after every tick or untick.
FlexGrid* MakeResidualChartGrid(QWidget* parent, std::function<void()> edited);
// One row per chart offered, each ticked as `ticked` says.
void FillResidualChartGrid(FlexGrid& grid, const std::vector<ResidualChartRow>& offered,
                           const std::vector<bool>& ticked);
// The ticks, row by row.
std::vector<bool> ResidualChartGridTicks(const FlexGrid& grid);

} // namespace vx
