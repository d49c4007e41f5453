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
    // The points at the ends of the ranges keep off the axis and the frame
    // (the Y range is scaled once, at the first drawing).
    if (c.fYMajor == 0) padRange(c.fYMin, c.fYMax);
    c.FitYLabels();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.DrawYAxis(false);
    c.SetXRange();
    padRange(c.fXMin, c.fXMax);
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
