// Effects and response plots: their drawings, and what a click on their
// points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vx {

namespace {

const QString Eq = QStringLiteral(" = ");
const QString Sep = QStringLiteral(", ");

// The level texts of a response plot's node, from the front; "" when
// missing. A point made without its list (an older caller) gives the
// comma-separated fields of its text.
QString field(const DataPoint& p, int i) {
    const QStringList fields = p.sParts.isEmpty() ? p.sId.split(u',') : p.sParts;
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
    return c.sXlabel + Eq + field(p, 0) + Sep + c.sYlabel + Eq + field(p, 1) + Sep + c.sText2 + Eq +
           p.sId2;
}

QString response3PointText(const Chart& c, const DataPoint& p, bool, const ChartStyle&) {
    if (p.sId2.isEmpty()) return {};
    return c.sXlabel + Eq + field(p, 0) + Sep + c.sYlabel + Eq + field(p, 1) + Sep + c.sText1 + Eq +
           field(p, 2) + Sep + c.sText2 + Eq + p.sId2;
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

// The font of the node values: the axis texts' size, made smaller (down to
// the level texts' size) until the widest value fits between neighbouring
// nodes `apart` device units apart. Returns how far the values reach out
// from their nodes, with the gap they keep: the level texts beside the
// outer nodes stand beyond that.
int32_t nodeFont(Chart& c, int32_t apart) {
    c.SetFontSize(5);
    std::vector<std::pair<QString, int32_t>> texts;
    for (const DataPoint& dp : c.DataPoints)
        if (dp.bJoined && !dp.sId2.isEmpty()) texts.emplace_back(dp.sId2, apart - c.textGap());
    c.FitFont(texts);
    const int32_t least = c.PctToHeight(10.0f / 3.0f * 0.75f);
    if (drawState().FontHeight < least) c.SetFontSize(10.0f / 3.0f);
    int32_t widest = 0;
    for (const auto& t : texts) widest = std::max(widest, drawCanvas().textExtent(t.first).width);
    return widest / 2 + c.textGap();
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

// The labels of the points (a series' name at its last level, a run's
// number beside it): each right of its marker, level with it, and those of
// one position one under the other where they would stand on each other;
// each keeps to the stretch before the next position.
void drawPointLabels(Chart& c, const ChartStyle& s) {
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    // Clear of the marker, also of one drawn larger than its share of the
    // plot (a few device units across at the least).
    const int32_t offset = std::max(c.PctToWidth(2), std::max(c.PctToWidth(1) / 2, 4) + c.textGap());
    std::vector<const DataPoint*> labelled;
    for (const DataPoint& dp : c.DataPoints)
        if ((dp.idf & 2) && !dp.sId2.isEmpty() && dp.fY != MissingValue) labelled.push_back(&dp);
    std::stable_sort(labelled.begin(), labelled.end(), [&](const DataPoint* a, const DataPoint* b) {
        return a->fX != b->fX ? a->fX < b->fX : c.DataToY(a->fY) < c.DataToY(b->fY);
    });
    const int32_t lowest = c.oy + c.iHeight - c.textPadY() - font / 5;
    for (size_t i = 0; i < labelled.size();) {
        size_t end = i;
        while (end < labelled.size() && labelled[end]->fX == labelled[i]->fX) ++end;
        const int32_t x = c.DataToX(labelled[i]->fX) + offset;
        const int32_t to = std::min(c.ox + c.iWidth - c.textPad(), c.DataToX(labelled[i]->fX + 2) - offset);
        std::vector<int32_t> base;
        for (size_t k = i; k < end; ++k)
            base.push_back(std::max(c.DataToY(labelled[k]->fY) + font / 3,
                                    base.empty() ? INT32_MIN : base.back() + font + 1));
        if (base.back() > lowest) {
            const int32_t up = base.back() - lowest;
            for (int32_t& b : base) b -= up;
        }
        for (size_t k = i; k < end; ++k)
            c.DrawText(x, base[k - i], labelled[k]->sId2, AlignBaseLeft, s.ChartAxisText,
                       Chart::TextPlace::Fixed, {x, std::max(to, x + 1)});
        i = end;
    }
}

} // namespace

// Kinds 4 and 5: the level averages (and run averages) against the level
// positions, the filter caption above and the second factor's name, the
// title of the series' names at their ends, above the plot at the right.
void drawEffectsPlot(Chart& c, const ChartStyle& s) {
    c.FitYLabels();
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.DrawYAxis(false);
    c.DrawXAxis();
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    drawPointLabels(c, s);
    if (!c.sText1.isEmpty())
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.captionBaseline(1), c.sText1,
                   AlignBaseCentre, s.ChartTitles);
    if (!c.sText2.isEmpty()) {
        c.SetFontSize(5);
        c.DrawText(c.ox + c.iWidth - c.textPad(), c.iPlotTop - c.axisFontHeight(), c.sText2,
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
    int32_t reach = 0;
    step([&] {
        reach = nodeFont(c, c.xAxisCount > 1 ? std::abs(c.DataToX(2) - c.DataToX(1))
                                             : c.iPlotRight - c.iPlotLeft);
    });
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
        c.DrawText(c.iPlotLeft, c.captionBaseline(1.5f), c.sYlabel, AlignBaseRight, s.ChartAxisText);
    });
    step([&] { c.SetFontSize(10.0f / 3.0f); });
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            if (dp.fX == 0) {
                const int32_t x = c.DataToX(1) - std::max(c.PctToWidth(4), reach);
                c.DrawText(x, c.DataToY(dp.fY), dp.sId, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Fixed, {c.ox, x});
            }
        });
        step([&] {
            if (dp.fY == 0) {
                const int32_t x = c.DataToX(dp.fX);
                c.DrawText(x, c.captionFoot(1), dp.sId, AlignBottomCentre, s.ChartAxisText,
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
    double dx = 0, dy = 0;
    step([&] {
        c.iPlotRight = c.PctToX(84);
        const double a = 0.698f;
        const double w = static_cast<double>(c.iPlotRight - c.iPlotLeft) / (1 + std::cos(a));
        dx = w * std::cos(a);
        dy = w * std::sin(a);
        c.iPlotRight = nearest(c.iPlotRight - dx);
        c.iPlotTop = nearest(c.iPlotTop + dy);
    });
    levelRanges(c);
    const double xN = c.xAxisCount, yN = c.yAxisCount, zN = c.zAxisCount;
    const auto px = [&](double v) { return c.DataToX(v); };
    const auto py = [&](double v) { return c.DataToY(v); };
    const auto far = [&](int32_t v, double d) { return nearest(v + d); };
    // A depth of one level has no recession to spread its nodes along.
    const double depth = zN > 1 ? zN - 1 : 1;
    int32_t reach = 0; // of the node values beyond their nodes
    const auto project = [&](double x, double y, double z) {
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
    step([&] {
        // Neighbours across and, receding, in depth.
        int32_t apart = xN > 1 ? std::abs(px(2) - px(1)) : c.iPlotRight - c.iPlotLeft;
        if (zN > 1) apart = std::min(apart, nearest(dx / depth));
        reach = nodeFont(c, apart);
    });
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
                c.DrawText(px(dp.fX), c.captionFoot(1), dp.sId, AlignBottomCentre, s.ChartAxisText,
                           Chart::TextPlace::Fixed, columnRoom(c, px(dp.fX)));
            if (dp.fY > 0) {
                const int32_t x = px(1) - std::max(c.PctToWidth(4), reach);
                c.DrawText(x, py(dp.fY), dp.sId, AlignBaseRight, s.ChartAxisText,
                           Chart::TextPlace::Fixed, {c.ox, x});
            }
            if (dp.fZ > 0) {
                const int32_t x = nearest(px(xN) + std::max(c.PctToWidth(6), reach) + (dp.fZ - 1) * dx / depth);
                c.DrawText(x, nearest(py(1) - (dp.fZ - 1) * dy / depth), dp.sId, AlignBaseLeft,
                           s.ChartAxisText, Chart::TextPlace::Fixed, {x, c.ox + c.iWidth});
            }
        });
    }
}

} // namespace vx
