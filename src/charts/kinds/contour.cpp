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
#include <map>
#include <vector>

namespace vx {

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// The colour of a band. A fill in the colour that bounds the fills would
// become a border for the fills after it, and one in the data-line colour
// could not be told from the lines: such a colour moves by its lowest bit.
CanvasColour bandColour(double mark, const ChartStyle& s) {
    CanvasColour colour = RainbowColour(static_cast<int>(std::trunc(mark)), s.RainbowReversed);
    if (colour == s.ChartDataLine || colour == s.ChartAxes) colour ^= 1;
    return colour;
}

// Whether a line of one colour can be seen on the other: about half the
// colour cube's edge apart.
bool standsOut(CanvasColour a, CanvasColour b) {
    const auto part = [](CanvasColour c, int shift) { return double((c >> shift) & 0xFF); };
    double d = 0;
    for (const int shift : {0, 8, 16})
        d += (part(a, shift) - part(b, shift)) * (part(a, shift) - part(b, shift));
    return d >= 128.0 * 128.0;
}

// The colour of each level's lines over the fills, by level: the axes'
// colour where it stands out from both bands the line parts, else the
// first of the axis texts' colour, black and white that does (failing all,
// the first that stands out from one of them). Bands are numbered from 1 below the lowest level, at
// 100 / (levels + 1) % of the ramp each, as the view places their seeds.
std::map<double, CanvasColour> lineColours(const Chart& c, const ChartStyle& s) {
    std::map<double, CanvasColour> colours;
    bool filled = false;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId.isEmpty()) colours[dp.fZ] = s.ChartAxes;
        filled = filled || dp.sId == u"COL";
    }
    if (!filled) return colours;
    const auto step = static_cast<double>(100.0 / static_cast<double>(colours.size() + 1));
    const auto band = [&](int k) { return bandColour(step * static_cast<double>(k), s); };
    int k = 1;
    for (auto& [level, colour] : colours) {
        const CanvasColour below = band(k), above = band(++k);
        const auto apart = [&](CanvasColour c) {
            return static_cast<int>(standsOut(c, below)) + static_cast<int>(standsOut(c, above));
        };
        int best = -1;
        for (const CanvasColour candidate :
             {s.ChartAxes, s.ChartAxisText, CanvasColour(0), CanvasColour(0xFFFFFF)})
            if (apart(candidate) > best) {
                best = apart(candidate);
                colour = candidate;
            }
    }
    return colours;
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
        c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.captionBaseline(1), c.sText1, AlignBaseCentre,
                   s.ChartAxisText);
    c.DrawYAxis(false);
    c.DrawXAxis();
    // The labels' formats come from the nice-number scale of each range;
    // the chart keeps its exact ranges and steps.
    {
        double lo = c.fYMin, hi = c.fYMax, major = 0, minor = 0;
        c.sYFormat = Chart::GetScale(lo, hi, major, minor);
    }
    c.DrawYScale(true);
    {
        double lo = c.fXMin, hi = c.fXMax, major = 0, minor = 0;
        c.sXFormat = Chart::GetScale(lo, hi, major, minor);
    }
    c.DrawXScale(true);

    // Ticks on the right and at the top, at the labelled values. The line
    // labels keep off them (a tick before "1000.6" reads as its sign).
    std::vector<TextBox> placed;
    const int32_t right = c.PctToWidth(1.5f);
    for (const double y : Chart::LabelledTickValues(c.fYMin, c.fYMax, c.fYMajor, c.fYMinor)) {
        const int32_t py = c.DataToY(y);
        DrawLine(c.iPlotRight, py, c.iPlotRight + right, py, s.ChartAxes);
        placed.push_back({double(c.iPlotRight), py - 1.0, double(c.iPlotRight + right) + 2, py + 1.0});
    }
    const int32_t up = c.PctToHeight(1.5f);
    for (const double x : Chart::LabelledTickValues(c.fXMin, c.fXMax, c.fXMajor, c.fXMinor)) {
        const int32_t px = c.DataToX(x);
        DrawLine(px, c.iPlotTop, px, c.iPlotTop - up, s.ChartAxes);
        placed.push_back({px - 1.0, double(c.iPlotTop - up) - 2, px + 1.0, double(c.iPlotTop)});
    }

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
    // the lines and the frame go over the bands once more, each line in a
    // colour that shows on both its bands (the fills stop at the axes'
    // colour, which may be a band's own). On pixels they land where the
    // first lines are.
    {
        const std::map<double, CanvasColour> colours = lineColours(c, s);
        bool drawn = false;
        int32_t lastX = 0, lastY = 0;
        for (const DataPoint& dp : c.DataPoints) {
            if (!dp.sId.isEmpty()) continue;
            const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
            if (dp.bJoined && drawn) DrawLine(lastX, lastY, x, y, colours.at(dp.fZ));
            lastX = x;
            lastY = y;
            drawn = true;
        }
    }
    canvas.setPen(PenStyle::Solid, 1, s.ChartAxes);
    canvas.rectangle(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom);
    canvas.setPen(PenStyle::Null, 0, 0);

    c.PlotPointSet(true);

    // The labels, each kept inside the cell (a line that ends at the plot's
    // right edge would have its label cut there) and clear of the ticks, of
    // the chart's other texts (the axes' titles stand where a line that
    // ends at the plot's edge would put its label) and of the labels before
    // it: lines that end close together would run their labels into one
    // text. A label that meets another above and right of its point goes to
    // the left, else a line lower, then higher, and so on, the nearest
    // first. Each is written on the labels' own background: black on a
    // dark band, or struck through by its line, it could not be read.
    for (const QRect& r : c.GatheredTextBoxes())
        placed.push_back({double(r.left()), double(r.top()), double(r.left() + r.width()),
                          double(r.top() + r.height())});
    c.SetFontSize(10.0f / 3.0f);
    const int32_t side = c.PctToWidth(0.5f), rise = c.PctToWidth(1);
    const int32_t height = std::max(1, drawCanvas().textExtent(QStringLiteral("0")).height);
    // Far enough either way to pass the plot from top to bottom.
    const int lines = (c.iPlotBottom - c.iPlotTop) / height + 2;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.sId2.isEmpty()) continue;
        const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
        CellText at = PlaceTextInCell(c, x + side, y - rise, dp.sId2, AlignBaseLeft);
        int align = AlignBaseLeft;
        bool clear = false;
        for (int step = 0; step <= 2 * lines && !clear; ++step) {
            const int line = (step + 1) / 2;
            const int32_t baseline = step % 2 == 0 ? y - rise - line * height : y + rise + line * height;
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
        c.KeepTextsClearOf(QRect(QPoint(int(at.box.left), int(at.box.top)),
                                 QPoint(int(at.box.right) - 1, int(at.box.bottom) - 1)));
        canvas.save();
        canvas.setTextColour(s.LabelText);
        canvas.setTextBackground(true, s.LabelBackground);
        canvas.setTextAlign(align == AlignBaseLeft ? TextHAlign::Left : TextHAlign::Right,
                            TextVAlign::Baseline);
        canvas.textOut(at.x, at.y, dp.sId2);
        canvas.restore();
    }
}

QString contourHit(const Chart& c, double X, double Y, const ChartStyle& s) {
    if (X < c.iPlotLeft || X > c.iPlotRight || Y < c.iPlotTop || Y > c.iPlotBottom) return {};
    if (c.iPlotRight == c.iPlotLeft || c.iPlotTop == c.iPlotBottom) return {};
    double x = c.fXMin + (X - static_cast<double>(c.iPlotLeft)) * (c.fXMax - c.fXMin) /
                            static_cast<double>(c.iPlotRight - c.iPlotLeft);
    double y = c.fYMin + (Y - static_cast<double>(c.iPlotBottom)) * (c.fYMax - c.fYMin) /
                            static_cast<double>(c.iPlotTop - c.iPlotBottom);
    // Each value with the figures that part its neighbours: the axis's
    // labelled values, the chart's levels.
    const QString text =
        c.sXlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fXMin, c.fXMax, c.fXMajor, s.NumSF), x) + QStringLiteral(", ") +
        c.sYlabel + QStringLiteral(" = ") +
        FormatSFn(stepFigures(c.fYMin, c.fYMax, c.fYMajor, s.NumSF), y);
    QString model = c.sText3;
    if (PopBarItem(model) == u"1") {
        x = 2.0f * (X - static_cast<double>(c.iPlotLeft)) / static_cast<double>(c.iPlotRight - c.iPlotLeft) -
            1.0f;
        y = 2.0f * (Y - static_cast<double>(c.iPlotBottom)) /
                static_cast<double>(c.iPlotTop - c.iPlotBottom) -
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
    std::vector<double> levels;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.sId != u"COL") levels.push_back(dp.fZ);
    return text + QStringLiteral(", ") + c.sText2 + QStringLiteral(" = ") +
           FormatSFn(FiguresToTellApart(s.NumSF, levels), static_cast<double>(z));
}

int stepFigures(double lo, double hi, double step, int n) {
    return FiguresToTellApart(n, Chart::LabelledTickValues(lo, hi, step, step));
}

} // namespace vx
