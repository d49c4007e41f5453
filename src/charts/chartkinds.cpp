// The drawing of each chart kind inside its cell. A kind without a drawing
// of its own is drawn the general way: the plot area, the axes with their
// scales (a category axis when the chart has categories), the points with
// their markers, labels and joining lines, the lines of its line points, its
// decision limits and its two caption lines.

#include "charts/chart.h"

#include "charts/chartpage.h"
#include "charts/drawprimitives.h"
#include "frame/appstate.h"
#include "frame/helpers.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <algorithm>
#include <cmath>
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
        DrawFittedText(centre, c.PctToY(8.5f), c.sText1, AlignBaseCentre, s.ChartAxisText, c.ox,
                       c.ox + c.iWidth);
    if (c.iLinesAbove >= 2 && !c.sText2.isEmpty())
        DrawFittedText(centre, c.PctToY(13.5f), c.sText2, AlignBaseCentre, s.ChartAxisText, c.ox,
                       c.ox + c.iWidth);
}

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// The most series a run chart's legend holds.
constexpr int MaxRunSeries = 8;

} // namespace

void Chart::DrawKind() {
    switch (ChartType) {
    case ChartDecision: DrawDecisionChart(); return;
    case ChartMarginalMeans: DrawMarginalMeans(); return;
    case ChartRun: DrawRunChart(); return;
    case ChartPairwise: DrawPairwiseChart(); return;
    default: break;
    }
    if (ChartType < ChartIPO || ChartType > ChartScattergram) return;
    drawGeneral(*this);
}

// Values by category with the decision limits, the limits caption and the
// chart's two caption lines. Line points (tags 1 and 2) are limits that
// differ by category.
void Chart::DrawDecisionChart() {
    const Settings& s = settings();
    SetYScale();
    DrawRect(iPlotLeft, iPlotTop, iPlotRight, iPlotBottom, s.ChartArea, s.ChartArea);
    fXMin = 0;
    fXMax = xAxisCount;
    DrawYAxisScaled(true);
    DrawXAxis();
    PlotDataPoints(5);
    for (const int16_t tag : {int16_t(1), int16_t(2)})
        DrawLineSeries(tag, 1, s.ChartLimits);
    DrawLimits();
    SetFontSize(5);
    const int32_t centre = centreOf(iPlotLeft, iPlotRight);
    if (fUpperLimit > MissingValue) {
        const QString lower = fLowerLimit == MissingValue ? QStringLiteral(" --") : FormatSF(fLowerLimit);
        DrawFittedText(centre, PctToY(8.5f),
                       QStringLiteral("LDL=") + lower + QStringLiteral(", Mean=") +
                           FormatSF(fCentreLine) + QStringLiteral(", UDL=") + FormatSF(fUpperLimit),
                       AlignBaseCentre, s.ChartAxisText, ox, ox + iWidth);
    }
    if (!sText2.isEmpty())
        DrawFittedText(centre, PctToY(13.5f), sText2, AlignBaseCentre, s.ChartAxisText, ox,
                       ox + iWidth);
    if (!sText1.isEmpty())
        DrawFittedText(iPlotRight, PctToY(18.5f), sText1, AlignBaseRight, s.ChartAxisText, ox,
                       ox + iWidth);
}

// Means (or standard deviations) by level; the points drawn without a
// marker carry the texts of the categories under the axis. A step that
// fails is left out and the drawing goes on.
void Chart::DrawMarginalMeans() {
    const Settings& s = settings();
    const auto step = [](auto&& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    step([&] { SetYScale(); });
    step([&] { DrawRect(iPlotLeft, iPlotTop, iPlotRight, iPlotBottom, s.ChartArea, s.ChartArea); });
    bSmallXFont = fValue > 0;
    fXMin = 0;
    fXMax = xAxisCount;
    step([&] { DrawYAxisScaled(true); });
    step([&] { DrawXAxis(); });
    step([&] { PlotDataPoints(-1); });
    for (const DataPoint& dp : DataPoints)
        if (dp.iDotType == 0)
            step([&] {
                DrawChartText(DataToX(dp.fX), PctToY(95), dp.sId2, AlignBottomCentre, s.ChartAxisText);
            });
}

// One series per response by run, with a legend of two columns above the
// plot: the point of each series at run 1 names the series.
void Chart::DrawRunChart() {
    const Settings& s = settings();
    std::vector<QString> legend;
    for (const DataPoint& dp : DataPoints) {
        if (dp.fX != 1.0f) continue;
        if (static_cast<int>(legend.size()) == MaxRunSeries) throw VxError::subscript();
        legend.push_back(QStringLiteral("= ") + dp.sId2);
    }
    const int n = static_cast<int>(legend.size());
    iLinesAbove = static_cast<int16_t>(num::roundHalfEven((n + 1) / 2.0));
    SetScaling();
    SetYScale();
    DrawRect(iPlotLeft, iPlotTop, iPlotRight, iPlotBottom, s.ChartArea, s.ChartArea);
    fXMin = 0;
    fXMax = xAxisCount;
    DrawYAxisScaled(true);
    DrawXAxis();
    PlotDataPoints(3);
    SetFontSize(5);
    for (int i = 1; i <= n; ++i) {
        int32_t x = iPlotLeft + 3 * PctToWidth(2);
        if (i % 2 == 0) x += static_cast<int32_t>(num::roundHalfEven((iPlotRight - iPlotLeft) / 2.0));
        const int32_t y = PctToY(6.0f + 5.0f * static_cast<float>((i - 1) / 2) + 2.5f);
        DrawMarker(x, y - PctToHeight(5.0f / 3.0f), MarkerIndex(i));
        DrawChartText(x + PctToWidth(2), y, legend[static_cast<size_t>(i - 1)], AlignBaseLeft,
                      s.ChartAxisText);
    }
}

// The averages on a value axis through the middle of the plot, stacked
// below it, and above it the lines that join averages that do not differ,
// each end marked by a short stroke.
void Chart::DrawPairwiseChart() {
    const Settings& s = settings();
    DrawRect(iPlotLeft, iPlotTop, iPlotRight, iPlotBottom, s.ChartArea, s.ChartArea);
    // -12 .. +12, widened alike both ways when more group rows or a deeper
    // stack of dots need it, so that the axis stays in the middle.
    float reach = 12;
    for (const LinePoint& lp : LinePoints)
        reach = std::max(reach, lp.fY + 1);
    for (const DataPoint& dp : DataPoints)
        if (dp.fY != MissingValue) reach = std::max(reach, -dp.fY + 1);
    fYMin = -reach;
    fYMax = reach;
    iAxisY = DataToY(0);
    SetXRange();
    DrawXAxis();
    DrawXScale(true);
    PlotDataPoints(-1);
    DrawLineSeries(1, 1, s.ChartDataLine);
    const int32_t stroke = PctToHeight(0.75f);
    for (const LinePoint& lp : LinePoints) {
        const int32_t x = DataToX(lp.fX);
        const int32_t y = DataToY(lp.fY);
        DrawLine(x, y - stroke, x, y + stroke, s.ChartDataLine);
    }
    SetFontSize(5);
    if (!sText1.isEmpty())
        DrawFittedText(centreOf(iPlotLeft, iPlotRight), PctToY(8.5f), sText1, AlignBaseCentre,
                       s.ChartTitles, ox, ox + iWidth);
    if (!sText2.isEmpty())
        DrawFittedText(iPlotLeft, PctToY(13.5f), sText2, AlignBaseLeft, s.ChartAxisText, ox,
                       ox + iWidth);
    DrawFittedText(iPlotRight, PctToY(13.5f), QStringLiteral("alpha = ") + num::singleText(fValue),
                   AlignBaseRight, s.ChartAxisText, ox, ox + iWidth);
}

} // namespace vx
