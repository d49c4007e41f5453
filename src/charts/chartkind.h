#pragma once
// The chart kinds as a table: for each ChartType code the renderer that
// draws the kind inside its cell and the answer to a click on it. Each
// family of kinds keeps its renderers and click texts in a file of its own
// under charts/kinds/, and its rows in the table (kinds/kindtable.cpp);
// Chart keeps what they share: scaling, axes, markers and geometry.

#include "charts/chart.h"

#include <QString>
#include <cstdint>

namespace vx {

struct ChartStyle;

// Draws the kind inside the cell, after the frame and the title.
using ChartRenderer = void (*)(Chart& chart, const ChartStyle& style);
// The whole click of a kind that is not clicked by its points: the text of
// what lies under the pixel position (X, Y); "" for nothing.
using ChartHitTest = QString (*)(const Chart& chart, double X, double Y, const ChartStyle& style);
// The text of the point a click found.
using ChartPointText = QString (*)(const Chart& chart, const DataPoint& hit, bool bCtrl,
                                   const ChartStyle& style);

struct ChartKindRow {
    // Null: the frame and the title alone.
    ChartRenderer draw = nullptr;
    // Set: the click is the kind's own.
    ChartHitTest hit = nullptr;
    // Set (and no hit test): a click finds the first drawn point within half
    // a marker of it, `reach` times that for kinds with crowded points, and
    // this gives its text. Neither set: nothing answers a click.
    ChartPointText pointText = nullptr;
    int reach = 1;
};

// The row of a ChartType code; an empty row for codes outside the table.
const ChartKindRow& chartKind(int32_t chartType);

} // namespace vx
