// Effects and response plots: their drawings, and what a click on their
// points tells.

#include "charts/kinds/kinds.h"

#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"

#include <QRect>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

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

// The values of a response plot's nodes stand opaque on their nodes, in one
// font: the axis texts' size made smaller, down to the legible floor, until
// the widest value fits between neighbouring nodes `apart` device units
// apart with a gap to spare. Where even that font leaves neighbours too
// close, every other value of a row stands under its node instead of on
// it, which doubles the room. Returns the font's height and how far the
// values reach out from their nodes with the gap they keep: the plot keeps
// that much inside its sides, and the level texts beside the outer nodes
// stand beyond it.
struct NodeFont {
    int32_t height = 0;
    int32_t reach = 0;
    bool stagger = false;
};

NodeFont nodeFont(Chart& c, int32_t apart) {
    c.SetFontSize(5);
    const int32_t gap = c.textGap();
    Canvas& canvas = drawCanvas();
    const auto widest = [&] {
        int32_t w = 0;
        for (const DataPoint& dp : c.DataPoints)
            if (dp.bJoined && !dp.sId2.isEmpty()) w = std::max(w, canvas.textExtent(dp.sId2).width);
        return w;
    };
    const int32_t floor = std::max(1, c.legibleHeight());
    for (int32_t h = drawState().FontHeight; widest() > apart - gap && h > floor;) SetChartFont(--h);
    return {drawState().FontHeight, widest() / 2 + gap, widest() > apart - gap};
}

// Where the node values stand in the current font: each at its node or,
// staggered, under it on every other column, moved only as far as keeps it
// in the cell; an empty box for a value that would meet one placed before
// it or a level name (a gap apart at the least), or that has none.
std::vector<QRect> nodeBoxes(const Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                             bool stagger, const std::vector<QRect>& names) {
    Canvas& canvas = drawCanvas();
    const int32_t gap = c.textGap();
    const int32_t cellLeft = c.ox + c.textPad(), cellRight = c.ox + c.iWidth - c.textPad();
    std::vector<QRect> boxes;
    std::vector<QRect> placed = names;
    for (const auto& [dp, at] : nodes) {
        boxes.emplace_back();
        if (dp->sId2.isEmpty()) continue;
        const CanvasSize e = canvas.textExtent(dp->sId2);
        const int32_t ascent = e.ascent > 0 ? e.ascent : e.height * 4 / 5;
        const bool under = stagger && std::llround(dp->fX) % 2 == 0;
        const int32_t left = std::max(cellLeft, std::min(at.x - e.width / 2, cellRight - e.width));
        const QRect box(left, under ? at.y + 1 : at.y - ascent, e.width, e.height);
        const QRect spaced = box.adjusted(-gap, -1, gap, 1);
        if (std::any_of(placed.begin(), placed.end(), [&](const QRect& p) { return spaced.intersects(p); }))
            continue;
        placed.push_back(box);
        boxes.back() = box;
    }
    return boxes;
}

// The font of the node values made smaller, no further than the legible
// floor, until every value has its place, also where the nodes of an
// oblique box stand close on the page; where the floor leaves some without,
// the largest font in which every value has its place staggered, and where
// none does, the floor in the way that places more.
void fitNodeFont(const Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                 const std::vector<QRect>& names, NodeFont& font) {
    const auto missing = [&](bool stagger) {
        const std::vector<QRect> boxes = nodeBoxes(c, nodes, stagger, names);
        int n = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!nodes[i].first->sId2.isEmpty() && boxes[i].isEmpty()) ++n;
        return n;
    };
    const int32_t floor = std::max(1, c.legibleHeight());
    const auto largest = [&](bool stagger) {
        int32_t h = font.height;
        SetChartFont(h);
        while (missing(stagger) > 0 && h > floor) SetChartFont(--h);
        return missing(stagger) == 0;
    };
    const int32_t start = font.height;
    font.stagger = false;
    if (!largest(false)) {
        const int atFloor = missing(false);
        font.height = start;
        // Failing, largest leaves the floor's font.
        font.stagger = largest(true) || missing(true) < atFloor;
    }
    font.height = drawState().FontHeight;
}

// The node values where nodeBoxes puts them. The values stand where they
// are put: the layout neither thins nor shrinks them; one without a place
// is left to its node's read-out.
void drawNodeValues(Chart& c, const std::vector<std::pair<DataPoint*, CanvasPoint>>& nodes,
                    const std::vector<QRect>& names, NodeFont font, const ChartStyle& s) {
    fitNodeFont(c, nodes, names, font);
    const std::vector<QRect> boxes = nodeBoxes(c, nodes, font.stagger, names);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const QRect& box = boxes[i];
        if (box.isEmpty()) continue;
        const bool under = box.top() > nodes[i].second.y;
        c.DrawText(box.left() + box.width() / 2, under ? box.top() : nodes[i].second.y, nodes[i].first->sId2,
                   (under ? AlignTopCentre : AlignBaseCentre) | AlignOpaque, s.ChartAxisText,
                   Chart::TextPlace::Fixed, {box.left(), box.left() + box.width(), false});
    }
}

// A level name drawn where the kind puts it, in its room; the box it takes
// at most (its width no more than the room's) added to `names`, which the
// node values keep clear of.
void levelName(Chart& c, int32_t x, int32_t y, const QString& text, int align, Chart::TextRoom room,
               const ChartStyle& s, std::vector<QRect>& names) {
    c.DrawText(x, y, text, align, s.ChartAxisText, Chart::TextPlace::Fixed, room);
    const CanvasSize e = drawCanvas().textExtent(text);
    const int32_t width = room.empty() ? e.width : std::min(e.width, room.to - room.from);
    const int32_t ascent = e.ascent > 0 ? e.ascent : e.height * 4 / 5;
    int32_t left = x - width / 2;
    if (align == AlignBaseRight) left = x - width;
    if (align == AlignBaseLeft) left = x;
    const int32_t top = align == AlignBottomCentre ? y - e.height : y - ascent;
    names.emplace_back(left, top, width, e.height);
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

// The run numbers beside the run points of a one-factor plot: each right of
// its marker, level with it, and those of one position one under the other
// where they would stand on each other; each keeps to the stretch before the
// next position, and one that would stand on a line or a marker is left to
// the point's read-out. (The names of the series of a two-factor plot are a
// row of the chart's names.)
void drawRunLabels(Chart& c, const ChartStyle& s) {
    c.SetFontSize(5);
    const int32_t font = drawState().FontHeight;
    const int32_t offset = c.labelOffset();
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
                       Chart::TextPlace::Label, {x, std::max(to, x + 1)});
        i = end;
    }
}

// The names of the series of a two-factor plot, beside their last points.
void addSeriesNames(Chart& c) {
    Chart::NameRow row;
    row.place = ChartNamePlace::AtEnds;
    for (const DataPoint& dp : c.DataPoints) {
        if (!(dp.idf & 2) || dp.sId2.isEmpty() || dp.fY == MissingValue) continue;
        row.names.push_back(dp.sId2);
        row.at.push_back(dp.fX);
        row.from.push_back(dp.fY);
        row.to.push_back(dp.fY);
    }
    if (!row.names.empty()) c.addNameRow(std::move(row));
}

} // namespace

// Kinds 4 and 5: the level averages (and run averages) against the level
// positions, the filter caption above and the second factor's name, the
// title of the series' names at their ends, above the plot at the right.
void drawEffectsPlot(Chart& c, const ChartStyle& s) {
    c.fXMin = 0;
    c.fXMax = c.xAxisCount;
    c.addCategoryNames();
    if (c.ChartType == ChartEffects2) addSeriesNames(c);
    c.fitNames([&] { c.FitYLabels(); });
    DrawRect(c.iPlotLeft, c.iPlotTop, c.iPlotRight, c.iPlotBottom, s.ChartArea, s.ChartArea);
    c.DrawYAxis(false);
    c.DrawXAxis();
    c.DrawYScale(true);
    c.PlotDataPoints(-1);
    if (c.ChartType != ChartEffects2) drawRunLabels(c, s);
    c.drawNames();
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
    // The values' font from the columns' spacing once the plot keeps their
    // reach inside its sides, beyond half of each margin: the other half
    // stays for the level names beside the plot.
    NodeFont font;
    step([&] {
        const int32_t left = c.iPlotLeft, right = c.iPlotRight, width = right - left;
        const int32_t leftHalf = (left - c.ox) / 2, rightHalf = (c.ox + c.iWidth - right) / 2;
        const auto inset = [&](int32_t half) { return std::clamp(font.reach - half, 0, width / 4); };
        for (int pass = 0; pass < 3; ++pass) {
            c.iPlotLeft = left + inset(leftHalf);
            c.iPlotRight = right - inset(rightHalf);
            const int32_t inner = c.iPlotRight - c.iPlotLeft;
            if (pass < 2) font = nodeFont(c, c.xAxisCount > 1 ? inner / (c.xAxisCount - 1) : inner);
        }
    });
    const int32_t reach = font.reach;
    step([&] {
        DrawRect(c.DataToX(1), c.DataToY(1), c.DataToX(c.xAxisCount), c.DataToY(c.yAxisCount),
                 shade(s.ChartArea, 0x080808), shade(s.ChartArea, 0x080808));
    });
    std::vector<std::pair<DataPoint*, CanvasPoint>> nodes;
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const int32_t x = c.DataToX(dp.fX), y = c.DataToY(dp.fY);
            if (dp.fX < c.xAxisCount) DrawLine(x, y, c.DataToX(dp.fX + 1), y, s.ChartAxes);
            if (dp.fY < c.yAxisCount) DrawLine(x, y, x, c.DataToY(dp.fY + 1), s.ChartAxes);
            nodes.emplace_back(&dp, CanvasPoint{x, y});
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
    std::vector<QRect> names;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            if (dp.fX == 0) {
                const int32_t x = c.DataToX(1) - std::max(c.PctToWidth(4), reach);
                levelName(c, x, c.DataToY(dp.fY), dp.sId, AlignBaseRight, {c.ox, x}, s, names);
            }
        });
        step([&] {
            if (dp.fY == 0) {
                const int32_t x = c.DataToX(dp.fX);
                levelName(c, x, c.captionFoot(1), dp.sId, AlignBottomCentre, columnRoom(c, x), s, names);
            }
        });
    }
    // The values last, clear of the level names.
    step([&] { drawNodeValues(c, nodes, names, font, s); });
}

// Kind 11: the same grid in an oblique box, the third factor's levels
// receding at 40 degrees behind the front face; the walls first, the grid
// and the values on top. An odd whole part of fValue turns the titles.
void drawResponsePlot3(Chart& c, const ChartStyle& s) {
    const bool rotated = static_cast<int64_t>(std::floor(c.fValue)) % 2 != 0;
    double dx = 0, dy = 0;
    NodeFont font;
    const int32_t left = c.iPlotLeft, right = c.PctToX(84);
    const double a = 0.698f;
    // The box and the values' font: the box keeps the values' reach inside
    // its sides, and the values fit between neighbours across and, receding,
    // in depth.
    const auto box = [&] {
        const int32_t inset = std::min(font.reach, (right - left) / 8);
        c.iPlotLeft = left + inset;
        c.iPlotRight = std::max(c.iPlotLeft + 1, right - inset);
        const double w = static_cast<double>(c.iPlotRight - c.iPlotLeft) / (1 + std::cos(a));
        dx = w * std::cos(a);
        dy = w * std::sin(a);
        c.iPlotRight = nearest(c.iPlotRight - dx);
    };
    step([&] {
        for (int pass = 0; pass < 2; ++pass) {
            box();
            const int32_t across = c.xAxisCount > 1 ? (c.iPlotRight - c.iPlotLeft) / (c.xAxisCount - 1)
                                                    : c.iPlotRight - c.iPlotLeft;
            const int32_t deep = c.zAxisCount > 1 ? nearest(dx / (c.zAxisCount - 1)) : across;
            font = nodeFont(c, std::min(across, deep));
        }
        box();
        c.iPlotTop = nearest(c.iPlotTop + dy);
    });
    levelRanges(c);
    const double xN = c.xAxisCount, yN = c.yAxisCount, zN = c.zAxisCount;
    const auto px = [&](double v) { return c.DataToX(v); };
    const auto py = [&](double v) { return c.DataToY(v); };
    const auto far = [&](int32_t v, double d) { return nearest(v + d); };
    // A depth of one level has no recession to spread its nodes along.
    const double depth = zN > 1 ? zN - 1 : 1;
    const int32_t reach = font.reach; // of the node values beyond their nodes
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
    std::vector<std::pair<DataPoint*, CanvasPoint>> nodes;
    for (DataPoint& dp : c.DataPoints) {
        if (!dp.bJoined) continue;
        step([&] {
            const CanvasPoint a = project(dp.fX, dp.fY, dp.fZ);
            nodes.emplace_back(&dp, a);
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
    std::vector<QRect> names;
    for (const DataPoint& dp : c.DataPoints) {
        if (dp.bJoined) continue;
        step([&] {
            if (dp.fX > 0)
                levelName(c, px(dp.fX), c.captionFoot(1), dp.sId, AlignBottomCentre, columnRoom(c, px(dp.fX)), s,
                          names);
            if (dp.fY > 0) {
                const int32_t x = px(1) - std::max(c.PctToWidth(4), reach);
                levelName(c, x, py(dp.fY), dp.sId, AlignBaseRight, {c.ox, x}, s, names);
            }
            if (dp.fZ > 0) {
                const int32_t x = nearest(px(xN) + std::max(c.PctToWidth(6), reach) + (dp.fZ - 1) * dx / depth);
                levelName(c, x, nearest(py(1) - (dp.fZ - 1) * dy / depth), dp.sId, AlignBaseLeft,
                          {x, c.ox + c.iWidth}, s, names);
            }
        });
    }
    // The values last, clear of the level names.
    step([&] { drawNodeValues(c, nodes, names, font, s); });
}

} // namespace vx
