#pragma once
// The window side of the contour plot: while its charts are traced the main
// window holds off its document commands, and the progress window shows the
// levels when the ContourProgress setting asks for it.

#include <QString>

namespace vx {

// Adds the contour charts of CurStudy for the "|"-joined key values to the
// chart page.
void ShowContourCharts(const QString& keyValues);

} // namespace vx
