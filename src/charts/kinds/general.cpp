// The drawing of the kinds that have no renderer of their own: the plot
// area, the axes with their scales (a category axis when the chart has
// categories), the points with their markers, labels and joining lines, the
// lines of its line points, its decision limits and its two caption lines.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <set>

namespace vx {

void drawGeneral(Chart& c, const ChartStyle& s) {
    if (c.xAxisCount > 0) {
        c.DrawCategoryAxes();
    } else {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
        c.SetXRange();
        for (const LinePoint& lp : c.LinePoints) {
            if (lp.fX < c.fXMin) c.fXMin = lp.fX;
            if (lp.fX > c.fXMax) c.fXMax = lp.fX;
        }
        c.DrawYAxis(true);
        c.DrawXAxis();
        c.DrawXScale(true);
        c.DrawYScale(true);
    }
    c.PlotDataPoints(0);
    std::set<int16_t> tags;
    for (const LinePoint& lp : c.LinePoints)
        tags.insert(lp.iTag);
    for (const int16_t tag : tags)
        c.DrawLineSeries(tag, 1, s.ChartDataLine);
    c.DrawLimits();

    const auto centre = static_cast<int32_t>(num::roundHalfEven((c.iPlotLeft + c.iPlotRight) / 2.0));
    c.SetFontSize(5);
    if (c.iLinesAbove >= 1 && !c.sText1.isEmpty())
        DrawFittedText(centre, c.PctToY(8.5f), c.sText1, AlignBaseCentre, s.ChartAxisText, c.ox,
                       c.ox + c.iWidth);
    if (c.iLinesAbove >= 2 && !c.sText2.isEmpty())
        DrawFittedText(centre, c.PctToY(13.5f), c.sText2, AlignBaseCentre, s.ChartAxisText, c.ox,
                       c.ox + c.iWidth);
}

} // namespace vx
