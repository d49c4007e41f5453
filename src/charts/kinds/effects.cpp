// Effects and response plots: their drawings, and what a click on their
// points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

// The comma-separated fields of a text, from the front; "" when missing.
QString field(const QStringList& fields, int i) {
    return i < fields.size() ? fields[i] : QString();
}

} // namespace

// The values tell the point from the chart's others (at least NumSF
// figures).
QString effects1PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    const QString value = pointValue(c, &DataPoint::fY, p.fY, s);
    if (p.sId2.isEmpty())
        return QStringLiteral("Average for ") + c.sXlabel + Eq + p.sId + QStringLiteral(" is ") + value;
    return QStringLiteral("Run = ") + p.sId2 + Sep + c.sXlabel + Eq + p.sId + Sep + c.sYlabel + Eq +
           value;
}

QString effects2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle& s) {
    return c.sXlabel + Eq + p.sId + Sep + c.sText2 + Eq + p.sId2 + Sep + c.sYlabel + Eq +
           pointValue(c, &DataPoint::fY, p.fY, s);
}

QString response2PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    const QStringList f = p.sId.split(u',');
    return c.sXlabel + Eq + field(f, 0) + Sep + c.sYlabel + Eq + field(f, 1) + Sep + c.sText2 + Eq +
           p.sId2;
}

QString response3PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    if (p.sId2.isEmpty()) return {};
    const QStringList f = p.sId.split(u',');
    return c.sXlabel + Eq + field(f, 0) + Sep + c.sYlabel + Eq + field(f, 1) + Sep + c.sText1 + Eq +
           field(f, 2) + Sep + c.sText2 + Eq + p.sId2;
}

// ------------------------------------------------------------ renderers

namespace {

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// Runs a statement of a response plot; one that fails is skipped and the
// drawing goes on.
template <class Fn> void step(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// A slightly different shade of the plot's colour: each colour byte
// flipped in the given bits.
CanvasColour shade(CanvasColour area, CanvasColour bits) {
    return area ^ bits;
}

// The node texts of a response plot: opaque, centred on the node, left
// out where they would fall on another.
void nodeText(Chart& c, int32_t x, int32_t y, const QString& text, const ChartStyle& s) {
    c.DrawText(x, y, text, AlignBaseCentre | AlignOpaque, s.ChartAxisText, Chart::TextPlace::Label);
}

// The level texts of the rows end left of the values written on the first
// column's nodes, which stand centred on the plot's left edge.
int32_t rowTextsEnd(Chart& c) {
    int32_t widest = 0;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.bJoined && dp.fX == 1) widest = std::max(widest, drawCanvas().textExtent(dp.sId2).width);
    return std::min(c.iPlotLeft - c.PctToWidth(4), c.iPlotLeft - (widest + 1) / 2 - c.textGap());
}

// A level text under its column: up to half way to the next columns.
Chart::TextRoom columnRoom(const Chart& c, int32_t x) {
    return c.slotRoom(x, c.xAxisCount > 1 ? std::abs(c.DataToX(2) - c.DataToX(1)) : 0);
}

// The response plots' ranges: the levels 1 .. count of each axis, a step
// of one level.
void levelRanges(Chart& c) {
    c.fXMin = 1;
    c.fXMax = c.xAxisCount;
    c.fXMajor = 1;
    c.fYMin = 1;
    c.fYMax = c.yAxisCount;
    c.fYMajor = 1;
}

} // namespace

// Kinds 4 and 5: the level averages (and run averages) against the level
// positions, the filter caption above and the second factor's name at the
// right.
void drawEffectsPlot(Chart& c, const ChartStyle& s) {
    c.FitYLabels();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.DrawYAxis(false);
    c.DrawXAxis();
    c.DrawYScale(true);
    c.PlotDataPoints(0);
    if (!c.sText1.isEmpty())
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.PctToY(8.5f), c.sText1,
                   AlignBaseCentre, s.ChartTitles);
    if (!c.sText2.isEmpty()) {
        c.SetFontSize(5);
        c.DrawText(c.iPlotRight, nearest((c.iPlotTop + c.iPlotBottom) / 2.0), c.sText2,
                   AlignBaseRight, s.ChartAxisText);
    }
}

// Kind 10: the grid of level combinations, the measure written at each
// node; no line leaves the last column or the top row.
void drawResponsePlot2(Chart& c, const ChartStyle& s) {
    levelRanges(c);
    step([&] {
        DrawRect(c.DataToX(1), c.DataToY(1), c.DataToX(c.xAxisCount), c.DataToY(c.yAxisCount),
                 shade(s.ChartArea, 0x080808), shade(s.ChartArea, 0x080808));
    });
    for (const DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
            if (dp.fX < c.xAxisCount) DrawLine(x, y, c.DataToX(dp.fX + 1), y, s.ChartAxes);
            if (dp.fY < c.yAxisCount) DrawLine(x, y, x, c.DataToY(dp.fY + 1), s.ChartAxes);
        });
    }
    step([&] { c.SetFontSize(2.5f); });
    int32_t rowEnd = c.iPlotLeft - c.PctToWidth(4);
    step([&] { rowEnd = rowTextsEnd(c); });
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
            nodeText(c, x, y, dp.sId2, s);
            dp.iWhereX = static_cast<int16_t>(x);
            dp.iWhereY = static_cast<int16_t>(y);
        });
    }
    step([&] {
        c.SetFontSize(5);
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.PctToY(100), c.sXlabel,
                   AlignBottomCentre, s.ChartAxisText);
        c.DrawText(c.iPlotLeft, c.PctToY(11), c.sYlabel, AlignBaseRight, s.ChartAxisText);
    });
    step([&] { c.SetFontSize(10.0f / 3.0f); });
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            if (dp.fX == 0)
                c.DrawText(rowEnd, c.DataToY(dp.fY), dp.sId, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Fixed, {c.ox, rowEnd});
        });
        step([&] {
            if (dp.fY == 0) {
                const int32_t x = c.DataToX(dp.fX);
                c.DrawText(x, c.PctToY(95), dp.sId, AlignBottomCentre, s.ChartAxisText,
                           Chart::TextPlace::Fixed, columnRoom(c, x));
            }
        });
    }
}

// Kind 11: the same grid in an oblique box, the third factor's levels
// receding at 40 degrees behind the front face; the walls first, the grid
// and the values on top. An odd whole part of fValue turns the titles.
void drawResponsePlot3(Chart& c, const ChartStyle& s) {
    const bool rotated = static_cast<int64_t>(std::floor(c.fValue)) % 2 != 0;
    float dx = 0, dy = 0;
    step([&] {
        c.iPlotRight = c.PctToX(84);
        const float a = 0.698f;
        const float w = static_cast<float>(c.iPlotRight - c.iPlotLeft) / (1 + std::cos(a));
        dx = w * std::cos(a);
        dy = w * std::sin(a);
        c.iPlotRight = nearest(c.iPlotRight - dx);
        c.iPlotTop = nearest(c.iPlotTop + dy);
    });
    levelRanges(c);
    const float xN = c.xAxisCount, yN = c.yAxisCount, zN = c.zAxisCount;
    const auto px = [&](float v) { return c.DataToX(v); };
    const auto py = [&](float v) { return c.DataToY(v); };
    const auto far = [&](int32_t v, float d) { return nearest(v + d); };
    // A depth of one level has no recession to spread its nodes along.
    const float depth = zN > 1 ? zN - 1 : 1;
    const auto project = [&](float x, float y, float z) {
        return CanvasPoint{nearest(px(x) + (z - 1) * dx / depth), nearest(py(y) - (z - 1) * dy / depth)};
    };
    auto& poly = drawState().PolyPoints;
    const auto wall = [&](CanvasColour colour, std::array<CanvasPoint, 4> corners) {
        step([&] {
            for (size_t i = 0; i < 4; ++i)
                poly[i] = corners[i];
            DrawMarkerPolygon(1, colour, colour);
        });
    };
    step([&] {
        wall(shade(s.ChartArea, 0x080808),
             {CanvasPoint{far(px(xN), dx), far(py(yN), -dy)}, CanvasPoint{far(px(xN), dx), far(py(1), -dy)},
              CanvasPoint{far(px(1), dx), far(py(1), -dy)}, CanvasPoint{far(px(1), dx), far(py(yN), -dy)}});
        wall(shade(s.ChartArea, 0x181818),
             {CanvasPoint{px(1), py(1)}, CanvasPoint{far(px(1), dx), far(py(1), -dy)},
              CanvasPoint{far(px(1), dx), far(py(yN), -dy)}, CanvasPoint{px(1), py(yN)}});
        wall(shade(s.ChartArea, 0x303030),
             {CanvasPoint{px(1), py(1)}, CanvasPoint{far(px(1), dx), far(py(1), -dy)},
              CanvasPoint{far(px(xN), dx), far(py(1), -dy)}, CanvasPoint{px(xN), py(1)}});
    });
    for (const DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const CanvasPoint a = project(dp.fX, dp.fY, dp.fZ);
            const auto to = [&](CanvasPoint b) { DrawLine(a.x, a.y, b.x, b.y, s.ChartAxes); };
            if (dp.fX != xN) to(project(dp.fX + 1, dp.fY, dp.fZ));
            if (dp.fY != yN) to(project(dp.fX, dp.fY + 1, dp.fZ));
            if (dp.fZ != zN && zN > 1) to(project(dp.fX, dp.fY, dp.fZ + 1));
        });
    }
    step([&] { c.SetFontSize(2.5f); });
    int32_t rowEnd = c.iPlotLeft - c.PctToWidth(4);
    step([&] { rowEnd = rowTextsEnd(c); });
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const CanvasPoint a = project(dp.fX, dp.fY, dp.fZ);
            nodeText(c, a.x, a.y, dp.sId2, s);
            dp.iWhereX = static_cast<int16_t>(a.x);
            dp.iWhereY = static_cast<int16_t>(a.y);
        });
    }
    step([&] {
        if (rotated) {
            drawState().TextAngle = 400;
            c.SetFontSize(5);
            c.DrawText(nearest(c.iPlotLeft - c.PctToWidth(6) + dx / 2), nearest(c.iPlotTop - dy / 2),
                       c.sText1, AlignBaseCentre, s.ChartAxisText);
            drawState().TextAngle = 900;
            c.SetFontSize(5);
            c.DrawText(c.PctToX(0.5f), nearest((c.iPlotTop + c.iPlotBottom) / 2.0), c.sYlabel,
                       AlignTopCentre, s.ChartAxisText);
            drawState().TextAngle = 0;
            c.SetFontSize(5);
        } else {
            c.SetFontSize(5);
            // Over the plot it runs no further than the box's receding
            // top-left edge at the height of the title's foot.
            const int32_t rise = c.PctToHeight(5) - drawState().FontHeight / 5;
            const int32_t edge = dy > 0 ? nearest(c.iPlotLeft + dx * rise / dy) : c.iPlotLeft;
            c.DrawText(c.iPlotLeft, c.iPlotTop - c.PctToHeight(5), c.sYlabel, AlignBaseRight,
                       s.ChartAxisText, Chart::TextPlace::Free,
                       {c.ox, std::max(c.iPlotLeft, edge - c.textGap())});
            const int32_t x = nearest(c.iPlotRight + c.PctToWidth(4) + dx);
            c.DrawText(x, nearest(py(1) - dy - c.PctToHeight(5)), c.sText1, AlignBaseLeft,
                       s.ChartAxisText, Chart::TextPlace::Fixed, {x, c.ox + c.iWidth});
        }
    });
    drawState().TextAngle = 0;
    step([&] {
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.PctToY(100), c.sXlabel,
                   AlignBottomCentre, s.ChartAxisText);
    });
    step([&] { c.SetFontSize(10.0f / 3.0f); });
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            if (dp.fX > 0)
                c.DrawText(px(dp.fX), c.PctToY(95), dp.sId, AlignBottomCentre, s.ChartAxisText,
                           Chart::TextPlace::Fixed, columnRoom(c, px(dp.fX)));
            if (dp.fY > 0)
                c.DrawText(rowEnd, py(dp.fY), dp.sId, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Fixed, {c.ox, rowEnd});
            if (dp.fZ > 0) {
                const int32_t x = nearest(c.iPlotRight + c.PctToWidth(6) + (dp.fZ - 1) * dx / depth);
                c.DrawText(x, nearest(py(1) - (dp.fZ - 1) * dy / depth), dp.sId, AlignBaseLeft,
                           s.ChartAxisText, Chart::TextPlace::Fixed, {x, c.ox + c.iWidth});
            }
        });
    }
}

} // namespace vx
