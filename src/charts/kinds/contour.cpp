// The contour plot: the traced contour lines, the bands between them filled
// in the colours of their places on the rainbow, the target contour over the
// fills, the lines' labels; and what a click tells: the place in the units
// of the two axes and, when the chart holds its model, the value of the
// surface there.

#include "charts/kinds/kinds.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vx {

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// The colour of a band. A fill in the colour that bounds the fills would
// become a border for the fills after it, and one in the data-line colour
// could not be told from the lines: such a colour moves by its lowest bit.
CanvasColour bandColour(float mark, const ChartStyle& s) {
    CanvasColour colour = RainbowColour(static_cast<int>(std::trunc(mark)), s.RainbowReversed);
    if (colour == s.ChartDataLine || colour == s.ChartAxes) colour ^= 1;
    return colour;
}

} // namespace

// Kind 15. The frame and the contour lines are drawn in exactly ChartAxes,
// without smoothing (the canvases never smooth shapes), so that each fill
// stops at them.
void drawContourPlot(Chart& c, const ChartStyle& s) {
    c.FitYLabels();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartAxes, s.ChartArea);
    c.SetFontSize(5);
    if (!c.sText1.isEmpty())
        c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.PctToY(8.5f), c.sText1, AlignBaseCentre,
                   s.ChartAxisText);
    c.DrawYAxis(false);
    c.DrawXAxis();
    // The labels' formats come from the nice-number scale of each range;
    // the chart keeps its exact ranges and steps.
    {
        float lo = c.fYMin, hi = c.fYMax, major = 0, minor = 0;
        c.sYFormat = Chart::GetScale(lo, hi, major, minor);
    }
    c.DrawYScale(true);
    {
        float lo = c.fXMin, hi = c.fXMax, major = 0, minor = 0;
        c.sXFormat = Chart::GetScale(lo, hi, major, minor);
    }
    c.DrawXScale(true);

    // Ticks on the right and at the top, at the labelled values.
    const int32_t right = c.PctToWidth(1.5f);
    forEachStep(c.fYMin, c.fYMax, c.fYMajor, [&](float y) {
        const int32_t py = c.DataToY(y);
        DrawLine(c.iPlotRight, py, c.iPlotRight + right, py, s.ChartAxes);
    });
    const int32_t up = c.PctToHeight(1.5f);
    forEachStep(c.fXMin, c.fXMax, c.fXMajor, [&](float x) {
        const int32_t px = c.DataToX(x);
        DrawLine(px, c.iPlotTop, px, c.iPlotTop - up, s.ChartAxes);
    });

    c.PlotPointSet(false);

    Canvas& canvas = drawCanvas();
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId != u"COL") continue;
        const int32_t x = c.DataToX(dp.fX);
        const int32_t y = c.DataToY(dp.fY);
        canvas.setBrush(BrushStyle::Solid, bandColour(dp.fZ, s));
        canvas.floodFill(x, y, s.ChartAxes);
        canvas.setBrush(BrushStyle::Null, 0);
    }
    // On a page that is not pixels (the printer, a metafile) a band is a
    // shape painted over the lines it stops at, and its edge may cover them:
    // the lines and the frame go over the bands once more. On pixels they
    // land where they already are.
    c.PlotPointSet(false);
    canvas.setPen(PenStyle::Solid, 1, s.ChartAxes);
    canvas.rectangle(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom);
    canvas.setPen(PenStyle::Null, 0, 0);

    c.PlotPointSet(true);

    // The labels, each kept inside the cell (a line that ends at the plot's
    // right edge would have its label cut there) and clear of the labels
    // before it: lines that end close together would run their labels into
    // one text. A label that meets another above and right of its point
    // goes to the left, else a line lower and lower.
    c.SetFontSize(10.0f / 3.0f);
    std::vector<TextBox> placed;
    const int32_t side = c.PctToWidth(0.5f), rise = c.PctToWidth(1);
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId2.isEmpty()) continue;
        const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
        const int32_t height = drawCanvas().textExtent(dp.sId2).height;
        CellText at = PlaceTextInCell(c, x + side, y - rise, dp.sId2, AlignBaseLeft);
        int align = AlignBaseLeft;
        bool clear = false;
        for (int line = 0; line <= 4 && !clear; ++line) {
            const int32_t baseline = line == 0 ? y - rise : y + rise + line * height;
            for (const int a : {AlignBaseLeft, AlignBaseRight}) {
                const CellText p = PlaceTextInCell(c, a == AlignBaseLeft ? x + side : x - side,
                                                   baseline, dp.sId2, a);
                clear = std::none_of(placed.begin(), placed.end(),
                                     [&](const TextBox& b) { return Overlaps(p.box, b); });
                if (clear) {
                    at = p;
                    align = a;
                    break;
                }
            }
        }
        placed.push_back(at.box);
        DrawChartText(at.x, at.y, dp.sId2, align, s.ChartAxisText);
    }
}

QString contourHit(const Chart& c, float X, float Y, const ChartStyle& s) {
    if (X < c.iPlotLeft || X > c.iPlotRight || Y < c.iPlotTop || Y > c.iPlotBottom) return {};
    if (c.iPlotRight == c.iPlotLeft || c.iPlotTop == c.iPlotBottom) return {};
    float x = c.fXMin + (X - static_cast<float>(c.iPlotLeft)) * (c.fXMax - c.fXMin) /
                            static_cast<float>(c.iPlotRight - c.iPlotLeft);
    float y = c.fYMin + (Y - static_cast<float>(c.iPlotBottom)) * (c.fYMax - c.fYMin) /
                            static_cast<float>(c.iPlotTop - c.iPlotBottom);
    // Each value with the figures that part its neighbours: the axis's
    // labelled values, the chart's levels.
    const QString text =
        c.sXlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fXMin, c.fXMax, c.fXMajor, s.NumSF), x) + QStringLiteral(", ") +
        c.sYlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fYMin, c.fYMax, c.fYMajor, s.NumSF), y);
    QString model = c.sText3;
    if (PopBarItem(model) == u"1") {
        x = 2.0f * (X - static_cast<float>(c.iPlotLeft)) / static_cast<float>(c.iPlotRight - c.iPlotLeft) -
            1.0f;
        y = 2.0f * (Y - static_cast<float>(c.iPlotBottom)) /
                static_cast<float>(c.iPlotTop - c.iPlotBottom) -
            1.0f;
    }
    // A model that is not there gives the coordinates alone.
    const QString c0Text = PopBarItem(model);
    if (c0Text.isEmpty()) return text;
    // The whole cubic, as the plot was drawn from it, in double precision
    // as the plot was traced: a field that is not there reads 0.
    double k[10] = {num::leadingNumber(c0Text)};
    for (int i = 1; i < 10; ++i)
        k[i] = num::leadingNumber(PopBarItem(model));
    const double xs = x, ys = y;
    const double z = k[0] + k[1] * xs + k[2] * ys + k[3] * xs * ys + k[4] * xs * xs +
                     k[5] * ys * ys + k[6] * xs * xs * xs + k[7] * xs * xs * ys +
                     k[8] * xs * ys * ys + k[9] * ys * ys * ys;
    std::vector<float> levels;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.sId != u"COL") levels.push_back(dp.fZ);
    return text + QStringLiteral(", ") + c.sText2 + QStringLiteral(" = ") +
           FormatSFn(FiguresToTellApart(s.NumSF, levels), static_cast<float>(z));
}

int stepFigures(float lo, float hi, float step, int n) {
    std::vector<float> values;
    forEachStep(lo, hi, step, [&](float v) { values.push_back(v); });
    return FiguresToTellApart(n, values);
}

} // namespace vx
