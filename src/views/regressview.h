#pragma once
// The regression view: the regression table of CurStudy in the main window's
// grid.

#include "views/dispatcher.h"

namespace vx {

// The grid view "Regression": the print log takes it from its title row.
inline const GridView RegressionGridView{QStringLiteral("Regression"), 0};

// Computes the table (ComputeRegressionTable), copies it into the view grid,
// shows the grid as the view "Regression" and shows a refused fit or a
// failure in the error box afterwards.
void DrawRegression(ViewHost& w);

} // namespace vx
