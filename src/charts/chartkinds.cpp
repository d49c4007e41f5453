// The drawing of each chart kind inside its cell. A kind without a drawing
// of its own is drawn the general way: the plot area, the axes with their
// scales (a category axis when the chart has categories), the points with
// their markers, labels and joining lines, the lines of its line points, its
// decision limits and its two caption lines.

#include "charts/chart.h"

#include "charts/drawprimitives.h"
#include "frame/appstate.h"
#include "platform/numtext.h"

#include <set>

namespace vx {

namespace {

void drawGeneral(Chart& c) {
    const Settings& s = settings();
    if (c.xAxisCount > 0) {
        c.SetYScale();
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
        c.fXMin = 0;
        c.fXMax = c.xAxisCount;
        c.DrawYAxisScaled(true);
        c.DrawXAxis();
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
        DrawChartText(centre, c.PctToY(8.5f), c.sText1, AlignBaseCentre, s.ChartAxisText);
    if (c.iLinesAbove >= 2 && !c.sText2.isEmpty())
        DrawChartText(centre, c.PctToY(13.5f), c.sText2, AlignBaseCentre, s.ChartAxisText);
}

} // namespace

void Chart::DrawKind() {
    if (ChartType < ChartIPO || ChartType > ChartScattergram) return;
    drawGeneral(*this);
}

} // namespace vx
