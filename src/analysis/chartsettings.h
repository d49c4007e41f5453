#pragma once
// The chart style of the user's settings and the open document, as the
// program draws and clicks its charts.

#include "charts/chartstyle.h"

namespace vx {

// Filled from the settings of this moment; the page band's fields and a
// run's factor settings are read from the document as they are drawn.
ChartStyle chartStyleFromSettings();

} // namespace vx
