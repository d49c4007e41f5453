// Scree and Pareto charts: their drawings, and what a click on them tells.

#include "charts/kinds/kinds.h"

#include "charts/canvas.h"
#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QRect>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vx {

namespace {

int32_t centreOf(int32_t a, int32_t b) {
    return static_cast<int32_t>(num::roundHalfEven((a + b) / 2.0));
}

// Runs a step of a drawing; one that fails is left out and the drawing
// goes on.
template <class Fn> void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// The response caption over the plot; one wider than the cell reads by
// its first and last words, as it reads as no other text of the chart,
// before it is cut (cut, "Temperatur der Vorwärmzone ..." would read as
// the factors of that start too).
void screeningCaption(Chart& c, const ChartStyle& s) {
    if (c.sText1.isEmpty()) return;
    c.SetFontSize(5);
    c.DrawText(centreOf(c.iPlotLeft, c.iPlotRight), c.captionBaseline(1),
               titleWithin(c, c.sText1, c.iWidth - 2 * c.textPad(), true), AlignBaseCentre, s.ChartTitles);
}

// The plot area and the axes of a chart of xAxisCount positions; the Y
// title stands above the axis and the plot keeps its left edge.
void screeningAxes(Chart& c, const ChartStyle& s) {
    step([&] { c.FitYLabels(); });
    step([&] {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    });
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    step([&] { c.DrawYAxis(false); });
    step([&] { c.DrawXAxis(); });
    step([&] { c.DrawYScale(false); });
}

// The word of each labelled point (idf bit 2) beside it, clear of its
// marker: up and to the right, where that keeps inside the plot area and
// off the lines that join the points, the other markers and the words
// placed before (a word's gap from those); else up and to the left, down and to the right, down and
// to the left. The last point stands a step from the plot's right edge,
// too little for a word of some width, and the first may stand at its top.
void screeLabels(Chart& c, const ChartStyle& s) {
    c.SetFontSize(c.bSmallXFont ? 2.5 : 5);
    Canvas& canvas = drawCanvas();
    const int32_t font = std::max(1, drawState().FontHeight);
    // Clear of the marker's box as the layout of texts keeps it (a
    // triangle's width each way), by as much as the plot's labels stand off.
    const int32_t r = c.markerRadius();
    const auto near = [](double v) { return static_cast<int32_t>(num::roundHalfEven(v)); };
    const int32_t off = near(std::max(c.PctToWidth(2), 2 * (r + 1)) / 2.0);
    const int32_t offX = std::max(off, near(1.7 * r) + 2), offY = std::max(off, near(1.5 * r) + 2);
    const QRect plot(QPoint(c.iPlotLeft + 1, c.iPlotTop + 1), QPoint(c.iPlotRight - 1, c.iPlotBottom - 1));
    std::vector<QRect> marks;
    std::vector<std::pair<QPoint, QPoint>> joins;
    const DataPoint* last = nullptr;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.fY == MissingValue) continue;
        const QPoint at(dp.iWhereX, dp.iWhereY);
        marks.emplace_back(near(at.x() - 1.7 * r), near(at.y() - 1.5 * r), near(3.4 * r) + 1, near(3 * r) + 1);
        if (dp.bJoined && last) joins.emplace_back(QPoint(last->iWhereX, last->iWhereY), at);
        last = &dp;
    }
    // From the last point back: the points near the plot's right edge have
    // the fewest places, those further left more.
    std::vector<QRect> taken;
    for (auto it = c.DataPoints.rbegin(); it != c.DataPoints.rend(); ++it) {
        const DataPoint& dp = *it;
        if (!(dp.idf & 2) || dp.sId2.isEmpty() || dp.fY == MissingValue) continue;
        const int32_t x = dp.iWhereX, y = dp.iWhereY;
        const CanvasSize size = canvas.textExtent(dp.sId2);
        // The glyphs' band, as the layout of texts places it.
        const int32_t ascent = size.ascent > 0 ? size.ascent : size.height * 4 / 5;
        const int32_t up = std::min(ascent, font * 4 / 5);
        const int32_t down = std::min(size.height - ascent, font - font * 4 / 5);
        struct Place {
            int32_t x, y;
            int align;
            QRect box;
        };
        // Up-right, up-left, down-right, down-left; then the same each half
        // a line further from the point, up to three lines.
        std::vector<Place> places;
        const int32_t h = up + down;
        for (int k = 0; k <= 6; ++k) {
            const int32_t more = k * h / 2;
            const int32_t above = y - offY - more, below = y + offY + more;
            places.push_back({x + offX, above - down, AlignBaseLeft, QRect(x + offX, above - h, size.width, h)});
            places.push_back({x - offX, above - down, AlignBaseRight, QRect(x - offX - size.width, above - h, size.width, h)});
            places.push_back({x + offX, below, AlignTopLeft, QRect(x + offX, below, size.width, h)});
            places.push_back({x - offX, below, AlignTopRight, QRect(x - offX - size.width, below, size.width, h)});
        }
        // A word keeps a word's gap from the words beside it, so that two
        // never read as one.
        const int32_t gap = c.textGap();
        const auto clear = [&](const QRect& box) {
            const QRect inside = box.adjusted(1, 1, -1, -1), apart = box.adjusted(-gap, 0, gap, 0);
            return plot.contains(box) &&
                   std::none_of(marks.begin(), marks.end(), [&](const QRect& m) { return inside.intersects(m); }) &&
                   std::none_of(taken.begin(), taken.end(), [&](const QRect& t) { return apart.intersects(t); }) &&
                   std::none_of(joins.begin(), joins.end(), [&](const auto& j) {
                       return segmentCrosses(j.first, j.second, box.adjusted(0, 0, 1, 1));
                   });
        };
        const Place* chosen = nullptr;
        for (const Place& p : places)
            if (!chosen && clear(p.box)) chosen = &p;
        for (const Place& p : places)
            if (!chosen && plot.contains(p.box)) chosen = &p;
        if (!chosen) chosen = &places.front();
        taken.push_back(chosen->box);
        c.DrawText(chosen->x, chosen->y, dp.sId2, chosen->align, s.ChartAxisText, Chart::TextPlace::Label);
    }
}

} // namespace

// Kind 13: the sums of squares as a joined line of points, largest first,
// each labelled with its contrast beside it inside the plot.
void drawScreePlot(Chart& c, const ChartStyle& s) {
    screeningAxes(c, s);
    step([&] { c.PlotDataPoints(-1); });
    step([&] { screeLabels(c, s); });
    step([&] { screeningCaption(c, s); });
}

// Kind 18: one bar a unit wide per point, in collection order, coloured
// along the rainbow by position, named under it; each bar keeps its centre,
// top and half width for the click.
void drawParetoChart(Chart& c, const ChartStyle& s) {
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.fYMin = 0;
    // Each bar named under it, within its width.
    step([&] {
        Chart::NameRow row;
        for (const DataPoint& dp : c.DataPoints) {
            if (dp.sId.isEmpty()) continue;
            row.names.push_back(dp.sId);
            row.at.push_back(dp.fX);
            row.from.push_back(dp.fX - 0.5);
            row.to.push_back(dp.fX + 0.5);
        }
        if (!row.names.empty()) c.addNameRow(std::move(row));
    });
    step([&] { c.fitNames([&] { c.FitYLabels(); }); });
    step([&] {
        DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    });
    step([&] { c.DrawYAxis(false); });
    step([&] { c.DrawXAxis(); });
    step([&] { c.DrawYScale(false); });
    step([&] { c.SetFontSize(5); });
    auto& poly = drawState().PolyPoints;
    for (size_t i = 0; i < c.DataPoints.size(); ++i)
        step([&] {
            DataPoint& dp = c.DataPoints[i];
            // A chart without positions has no ramp to spread its bars along.
            const int p = c.xAxisCount > 0 ? static_cast<int>(num::roundHalfEven(
                                                 static_cast<double>(i) * 100 / c.xAxisCount))
                                           : 0;
            const CanvasColour colour = RainbowColour(p, s.RainbowReversed);
            const int32_t x = c.DataToX(dp.fX);
            const int32_t y = c.DataToY(dp.fY);
            const int32_t left = c.DataToX(dp.fX - 0.5f);
            const int32_t right = c.DataToX(dp.fX + 0.5f);
            const int32_t base = c.DataToY(0);
            poly[0] = {left, base};
            poly[1] = {left, y};
            poly[2] = {right, y};
            poly[3] = {right, base};
            DrawMarkerPolygon(1, s.ChartDataLine, colour);
            dp.iWhereX = static_cast<int16_t>(x);
            dp.iWhereY = static_cast<int16_t>(y);
            dp.fZ = static_cast<double>(x - left);
        });
    step([&] { c.drawNames(); });
    step([&] { screeningCaption(c, s); });
}

QString screePointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return p.sId + QStringLiteral(", SS(C) = ") + pointValue(c, &DataPoint::fY, p.fY, s);
}

// A bar answers within its half width (kept in fZ) at or below its top.
QString paretoHit(const Chart& c, double X, double Y, const ChartStyle&) {
    for (const DataPoint& dp : c.DataPoints)
        if (std::fabs(X - static_cast<double>(dp.iWhereX)) <= dp.fZ && Y >= dp.iWhereY) return dp.sId2;
    return {};
}

} // namespace vx
