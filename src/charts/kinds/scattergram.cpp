// The scattergram: the observations of a response against one factor's
// settings, with the fitted line through them.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

namespace vx {

// Kind 21. The Y title stands above the axis, and the plot keeps its left
// edge.
void drawScattergram(Chart& c, const ChartStyle& s) {
    c.FitYLabels();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.DrawYAxis(false);
    c.SetXRange();
    c.DrawXAxis();
    c.DrawXScale(true);
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    if (!c.sText1.isEmpty()) {
        c.SetFontSize(5);
        c.DrawText(static_cast<int32_t>(num::roundHalfEven((c.iPlotLeft + c.iPlotRight) / 2.0)),
                   c.captionBaseline(1), c.sText1, AlignBaseCentre, s.ChartTitles);
    }
    c.DrawLineSeries(1, 1, s.ChartDataLine);
}

} // namespace vx
