#pragma once
// The check-box list of charts that the residual and multi-chart dialogs
// offer: one row per chart, a tick in column 0, the chart's token in the
// hidden column 1 and its text in column 2. Only the ticks take input: a
// click or a key on a chart's text leaves it as it is.

#include "analysis/analysisoptions.h"

#include <functional>
#include <vector>

class QWidget;

namespace vx {

class FlexGrid;

// A row's chart token and text; the residual dialogs' offers are made of them.
using ChartListRow = ResidualChartRow;

// The grid, without rows, named `name`; `edited` runs after every tick or
// untick.
FlexGrid* MakeChartListGrid(QWidget* parent, const QString& name, std::function<void()> edited);
// One row per chart offered (its token and text), each ticked as `ticked`
// says.
void FillChartListGrid(FlexGrid& grid, const std::vector<ChartListRow>& offered,
                       const std::vector<bool>& ticked);
// The ticks, row by row.
std::vector<bool> ChartListTicks(const FlexGrid& grid);

} // namespace vx
