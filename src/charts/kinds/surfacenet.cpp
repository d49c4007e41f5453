// The response-surface net: the fitted response over two factors as a net
// of four-cornered cells in an oblique box, seen from the chart's two view
// angles, with shaded walls, axes with ticks and an optional rainbow legend.

#include "charts/kinds/kinds.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"
#include "stats/regress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace vx {

namespace {

// The box is drawn between these angles: at 90 degrees or more an axis
// would have no width to divide by, below 0 the box turns inside out.
constexpr double LowestAngle = 0.0;
constexpr double HighestAngle = 89 * 0.01745;

int32_t nearest(double v) {
    return static_cast<int32_t>(num::roundHalfEven(v));
}

// The oblique projection of one drawing.
struct NetBox {
    double sa, ca, sb, cb;
    int32_t x0, y0, s;
    double xMin, yMin, zMin;
    double kx, ky, kxv, kyv, kz;

    CanvasPoint at(double X, double Y, double Z) const {
        const double dx = X - xMin, dy = Y - yMin, dz = Z - zMin;
        return {nearest(x0 + dx * kx + dy * ky), nearest(y0 + dx * kxv + dy * kyv - dz * kz)};
    }
};

// The ticks of one of the box's axes: each tick's line and its label.
struct NetTick {
    CanvasPoint from, to;
    QString text;
    int align;
    TextBox box;
    double value;
};

// The net's scales: the ranges of the two factors and the response, their
// labelled steps and the figures of their tick labels.
struct NetScale {
    double xMin, xMax, yMin, yMax, zMin, zMax, xMajor, yMajor, zMajor;
    int xFigures, yFigures, zFigures;
};

// The box in the chart's plot as it stands, and the ticks of its axes.
struct NetFrame {
    NetBox b;
    std::vector<NetTick> x, y, z;
    // The four edges of the floor and the response's axis.
    std::vector<std::pair<CanvasPoint, CanvasPoint>> edges;
};

// Keeps the labels of an axis's ticks on the multiples of the fewest steps
// (1, 2, 5, 10, ... of them) at which none stands within `gap` of another
// or of the labels kept before (`kept`, which they join); the others lose
// their text and box.
void thinTicks(std::vector<NetTick>& ticks, double step, double gap, std::vector<TextBox>& kept) {
    const auto grown = [&](const TextBox& b) {
        return TextBox{b.left - gap, b.top - gap / 2, b.right + gap, b.bottom + gap / 2};
    };
    const auto keeps = [&](const NetTick& tick, int64_t every) {
        return std::llround(tick.value / step) % every == 0;
    };
    int64_t every = 1;
    for (const int64_t candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        every = candidate;
        std::vector<TextBox> boxes = kept;
        bool clear = true;
        for (const NetTick& tick : ticks) {
            if (!keeps(tick, every)) continue;
            const TextBox g = grown(tick.box);
            clear = std::none_of(boxes.begin(), boxes.end(), [&](const TextBox& o) { return Overlaps(g, o); });
            if (!clear) break;
            boxes.push_back(tick.box);
        }
        if (clear) break;
    }
    for (NetTick& tick : ticks) {
        if (keeps(tick, every)) {
            kept.push_back(tick.box);
        } else {
            tick.text.clear();
            tick.box = {};
        }
    }
}

// The box as big as the plot takes at the view's angles (b's), its back
// wall's top at the plot's top, centred across it; the ticks of t.
NetFrame frameNet(const Chart& c, NetBox b, const NetScale& n, double t) {
    const double gap = c.textGap();
    const double ws = (c.iPlotRight - c.iPlotLeft) / (b.ca + b.cb);
    const double hs = (c.iPlotBottom - c.iPlotTop) / (1 + b.sa + b.sb);
    b.s = nearest(ws < hs ? ws : hs);
    b.x0 = nearest(((c.iPlotRight + c.iPlotLeft) - (b.ca + b.cb) * b.s) / 2);
    b.y0 = nearest(c.iPlotTop + b.s + b.s * b.sb);
    b.xMin = n.xMin;
    b.yMin = n.yMin;
    b.zMin = n.zMin;
    b.kx = b.s * b.ca / (n.xMax - n.xMin);
    b.ky = b.s * b.cb / (n.yMax - n.yMin);
    b.kxv = b.kx * b.sa / b.ca;
    b.kyv = -b.ky * b.sb / b.cb;
    b.kz = b.s / double(n.zMax - n.zMin);
    NetFrame f{b, {}, {}, {}, {}};
    const auto tick = [&](std::vector<NetTick>& ticks, CanvasPoint p, double dx, double dy,
                          const QString& text, int align, double value) {
        const CanvasPoint to{nearest(p.x + dx), nearest(p.y + dy)};
        // The label's box where the layout puts it: moved into the cell.
        ticks.push_back({p, to, text, align, PlaceTextInCell(c, to.x, to.y, text, align).box, value});
    };
    forEachStep(n.zMin, n.zMax, n.zMajor, [&](double Z) {
        tick(f.z, b.at(n.xMin, n.yMin, Z), -t, 0, FormatSFn(n.zFigures, Z), AlignBaseRight, Z);
    });
    forEachStep(n.xMin + n.xMajor, n.xMax, n.xMajor, [&](double X) {
        tick(f.x, b.at(X, n.yMin, n.zMin), -t * b.cb, t * b.sb, FormatSFn(n.xFigures, X), AlignTopRight, X);
    });
    forEachStep(n.yMin, n.yMax, n.yMajor, [&](double Y) {
        tick(f.y, b.at(n.xMax, Y, n.zMin), t * b.ca, t * b.sa, FormatSFn(n.yFigures, Y), AlignTopLeft, Y);
    });
    // Labels that would stand on one another (a small cell, a steep view)
    // are kept on every second, fifth, tenth, ... tick of their axis only,
    // those of the response's axis first; each tick keeps its mark.
    std::vector<TextBox> kept;
    thinTicks(f.z, n.zMajor, gap, kept);
    thinTicks(f.x, n.xMajor, gap, kept);
    thinTicks(f.y, n.yMajor, gap, kept);
    const CanvasPoint floor[] = {b.at(n.xMin, n.yMin, n.zMin), b.at(n.xMin, n.yMax, n.zMin),
                                 b.at(n.xMax, n.yMax, n.zMin), b.at(n.xMax, n.yMin, n.zMin)};
    for (int k = 0; k < 4; ++k) f.edges.emplace_back(floor[k], floor[(k + 1) % 4]);
    f.edges.emplace_back(floor[0], b.at(n.xMin, n.yMin, n.zMax));
    return f;
}

// What a factor's title keeps clear of: texts' boxes and lines, a text gap
// along its line from them, as the chart's texts keep apart when they are
// laid out (a title placed closer would be squeezed there, and one that
// cannot shrink further left out).
struct NetObstacles {
    std::vector<TextBox> texts;
    std::vector<std::pair<CanvasPoint, CanvasPoint>> lines;
    int32_t gap = 0;

    bool clear(const TextBox& title) const {
        const TextBox box{title.left - gap, title.top, title.right + gap, title.bottom};
        const QRect r(QPoint(int(std::floor(box.left)), int(std::floor(box.top))),
                      QPoint(int(std::ceil(box.right)) - 1, int(std::ceil(box.bottom)) - 1));
        return std::none_of(texts.begin(), texts.end(), [&](const TextBox& t) { return Overlaps(box, t); }) &&
               std::none_of(lines.begin(), lines.end(), [&](const auto& l) {
                   return segmentCrosses(QPoint(l.first.x, l.first.y), QPoint(l.second.x, l.second.y), r);
               });
    }
};

// Where the title of the axis from a to b stands: off it along the unit
// normal (nx, ny) beyond every label box of its ticks and the tick length t,
// in the alignment that has the text's box grow away from the axis. Where
// the cell leaves no room out there (the axis runs along the cell's edge),
// the title slides along the axis to the first place clear of the texts
// and lines, past the far end first, no further than beside the axis's
// ends. None where no place is clear.
std::optional<CellText> titlePlace(const Chart& c, CanvasPoint a, CanvasPoint b, double nx, double ny,
                                   const std::vector<NetTick>& ticks, double t, const QString& text,
                                   const NetObstacles& obstacles, int& align) {
    double reach = t;
    for (const NetTick& tick : ticks) {
        if (tick.text.isEmpty()) continue;
        for (const double x : {tick.box.left, tick.box.right})
            for (const double y : {tick.box.top, tick.box.bottom})
                reach = std::max(reach, (x - a.x) * nx + (y - a.y) * ny);
    }
    const double out = reach + t / 2;
    const int32_t height = drawCanvas().textExtent(text).height;
    double x = (a.x + b.x) / 2.0 + out * nx;
    double y = (a.y + b.y) / 2.0 + out * ny;
    align = nx < 0 ? AlignTopRight : AlignTopLeft;
    if (ny < 0) {
        // Growing upwards: the baseline a descender's depth above the point.
        align = nx < 0 ? AlignBaseRight : AlignBaseLeft;
        y -= height / 4.0;
    }
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    const double ux = length > 0 ? (b.x - a.x) / length : 1, uy = length > 0 ? (b.y - a.y) / length : 0;
    const double step = std::max(1, height / 2);
    // Out past the axis's far end first, where a title is looked for,
    // then back towards its start; no further either way than leaves the
    // title beside its own axis.
    const int steps = static_cast<int>(length / 2 / step) + 2;
    for (int k = 0; k <= 2 * steps; ++k) {
        const double along = (k <= steps ? k : steps - k) * step;
        const CellText p = PlaceTextInCell(c, nearest(x + along * ux), nearest(y + along * uy), text, align);
        if (obstacles.clear(p.box)) return p;
    }
    return std::nullopt;
}

void polygon(const NetBox& b, std::initializer_list<std::array<double, 3>> corners, int filled,
             CanvasColour pen, CanvasColour brush) {
    auto& poly = drawState().PolyPoints;
    size_t k = 0;
    for (const auto& p : corners)
        poly[k++] = b.at(p[0], p[1], p[2]);
    DrawMarkerPolygon(filled, pen, brush);
}

} // namespace

bool Overlaps(const TextBox& a, const TextBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

CellText PlaceTextInCell(const Chart& c, int32_t x, int32_t y, const QString& text, int align) {
    const CanvasSize e = drawCanvas().textExtent(text);
    const bool right = align == AlignTopRight || align == AlignBaseRight;
    const bool top = align == AlignTopLeft || align == AlignTopRight;
    const int32_t left = right ? x - e.width : x;
    // Below a baseline the descenders take about a quarter of the height.
    const int32_t above = top ? 0 : e.height, below = top ? e.height : e.height / 4;
    const int32_t cellLeft = c.PctToX(0) + c.textPad(), cellRight = c.PctToX(100) - c.textPad();
    const int32_t cellTop = c.PctToY(0) + c.textPadY(), cellBottom = c.PctToY(100) - c.textPadY();
    int32_t dx = 0, dy = 0;
    if (left + e.width > cellRight) dx = cellRight - (left + e.width);
    if (left + dx < cellLeft) dx = cellLeft - left;
    if (y + below > cellBottom) dy = cellBottom - (y + below);
    if (y + dy - above < cellTop) dy = cellTop - (y - above);
    return {x + dx, y + dy,
            {double(left + dx), double(y + dy - above), double(left + dx + e.width),
             double(y + dy + below)}};
}

namespace {

// The oblique projection at the chart's view angles, each kept between
// the angles the box can be drawn at.
NetBox viewBox(const Chart& c) {
    const double alpha = std::clamp<double>(c.fViewAlpha, LowestAngle, HighestAngle);
    const double beta = std::clamp<double>(c.fViewBeta, LowestAngle, HighestAngle);
    NetBox b{};
    b.sa = std::sin(alpha);
    b.ca = std::cos(alpha);
    b.sb = std::sin(beta);
    b.cb = std::cos(beta);
    return b;
}

// The ranges of the net's points in nice-number scales (the factors' kept
// in the chart), their labelled steps, and the figures of the tick labels:
// three, or NumSF, or as many more as it takes to tell neighbouring ticks
// apart (a response near 5,000,000 would read "5000000" at every tick).
NetScale netScale(Chart& c, const ChartStyle& s) {
    c.fXMin = c.fYMin = 1e9f;
    c.fXMax = c.fYMax = -1e9f;
    double zMin = 1e9f, zMax = -1e9f;
    for (const LinePoint& lp : c.LinePoints) {
        c.fXMin = std::min(c.fXMin, lp.fX);
        c.fXMax = std::max(c.fXMax, lp.fX);
        c.fYMin = std::min(c.fYMin, lp.fY);
        c.fYMax = std::max(c.fYMax, lp.fY);
        zMin = std::min(zMin, lp.fZ);
        zMax = std::max(zMax, lp.fZ);
    }
    double zMajor = 0, zMinor = 0;
    Chart::GetScale(c.fXMin, c.fXMax, c.fXMajor, c.fXMinor);
    Chart::GetScale(c.fYMin, c.fYMax, c.fYMajor, c.fYMinor);
    Chart::GetScale(zMin, zMax, zMajor, zMinor);
    const int n = std::max(3, s.NumSF);
    return {c.fXMin,
            c.fXMax,
            c.fYMin,
            c.fYMax,
            zMin,
            zMax,
            c.fXMajor,
            c.fYMajor,
            zMajor,
            stepFigures(c.fXMin, c.fXMax, c.fXMajor, n),
            stepFigures(c.fYMin, c.fYMax, c.fYMajor, n),
            stepFigures(zMin, zMax, zMajor, n)};
}

// The plot's left edge, moved right as far as keeps the response's labels,
// left of its vertical axis, in the cell.
void roomForResponseLabels(Chart& c, const NetScale& n, double t) {
    int32_t widest = 0;
    forEachStep(n.zMin, n.zMax, n.zMajor, [&](double Z) {
        widest = std::max(widest, drawCanvas().textExtent(FormatSFn(n.zFigures, Z)).width);
    });
    c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + widest + nearest(t) + c.textGap());
}

// Where the factors' titles stand; none where no place is clear, the
// titles then at the cell's foot (`footed`).
struct NetTitles {
    std::optional<CellText> x, y;
    int xAlign = AlignTopLeft, yAlign = AlignTopLeft;
    bool footed = false;
};

// The response title's baseline: `over` above its axis's top, and below
// the held factors' lines with a line's room between.
int32_t responseTitleBaseline(const Chart& c, int32_t axisTop, int32_t over, const std::vector<TextBox>& held) {
    int32_t y = axisTop - over;
    if (!held.empty() && !c.sText1.isEmpty())
        y = std::max(y, static_cast<int32_t>(std::ceil(held.back().bottom)) + drawCanvas().textExtent(c.sText1).height);
    return y;
}

// Each factor's title stands off its axis, on the side its ticks point to,
// beyond the farthest reach of its tick labels: at steep angles (85 and 5
// degrees) the ticks run nearly along the axis, and a title a fixed way out
// along them would cover the labels or leave the cell. It keeps clear of
// every tick label, of the floor's edges and the response's axis, of the
// net, of the response's title (`over` above the axis's top), of the held
// factors' lines (`held`, a line's room about each), of what else it is
// given (`keepOff`: the rainbow's legend) and of the other factor's title.
NetTitles placeNetTitles(const Chart& c, const NetFrame& f, const NetScale& n, double t, int32_t over,
                         const std::vector<TextBox>& held, const std::vector<TextBox>& keepOff) {
    NetObstacles o;
    o.gap = c.textGap();
    o.texts = held;
    o.texts.insert(o.texts.end(), keepOff.begin(), keepOff.end());
    for (const auto* ticks : {&f.x, &f.y, &f.z})
        for (const NetTick& tick : *ticks)
            if (!tick.text.isEmpty()) o.texts.push_back(tick.box);
    o.lines = f.edges;
    for (const auto* ticks : {&f.x, &f.y, &f.z})
        for (const NetTick& tick : *ticks) o.lines.emplace_back(tick.from, tick.to);
    // The net's cells, as they are drawn.
    const auto& lps = c.LinePoints;
    for (size_t i = 0; i + 3 < lps.size(); i += 2) {
        if (!lps[i].bJoined) continue;
        for (size_t k = 0; k < 4; ++k)
            o.lines.emplace_back(f.b.at(lps[i + k].fX, lps[i + k].fY, lps[i + k].fZ),
                                 f.b.at(lps[i + (k + 1) % 4].fX, lps[i + (k + 1) % 4].fY, lps[i + (k + 1) % 4].fZ));
    }
    const CanvasPoint top = f.b.at(n.xMin, n.yMin, n.zMax);
    if (!c.sText1.isEmpty())
        o.texts.push_back(
            PlaceTextInCell(c, top.x, responseTitleBaseline(c, top.y, over, held), c.sText1, AlignBaseRight).box);
    NetTitles titles;
    if (!c.sXlabel.isEmpty()) {
        titles.x = titlePlace(c, f.b.at(n.xMin, n.yMin, n.zMin), f.b.at(n.xMax, n.yMin, n.zMin), -f.b.sa, f.b.ca,
                              f.x, t, c.sXlabel, o, titles.xAlign);
        if (titles.x) o.texts.push_back(titles.x->box);
    }
    if (!c.sYlabel.isEmpty())
        titles.y = titlePlace(c, f.b.at(n.xMax, n.yMin, n.zMin), f.b.at(n.xMax, n.yMax, n.zMin), f.b.sb, f.b.cb, f.y,
                              t, c.sYlabel, o, titles.yAlign);
    titles.footed = (!c.sXlabel.isEmpty() && !titles.x) || (!c.sYlabel.isEmpty() && !titles.y);
    return titles;
}

// The top of the two lines at the cell's foot that footed titles take.
int32_t footTop(const Chart& c, int32_t line) {
    return c.PctToY(100) - c.textPadY() - 2 * line - c.textGap();
}

// A cell with no place for the factors' titles (a small one, where the box
// fills it) gives them lines of their own at its foot: the box shrinks
// until its tick labels end above them.
// A smaller box moves and thins its labels anew: it shrinks again until
// they end above the foot (or the plot has no height left).
void raiseOverFoot(Chart& c, NetFrame& f, const NetScale& n, double t, int32_t foot) {
    for (;;) {
        double lowest = 0;
        for (const auto* ticks : {&f.x, &f.y})
            for (const NetTick& tick : *ticks)
                if (!tick.text.isEmpty()) lowest = std::max(lowest, tick.box.bottom);
        const int32_t floorBottom = std::max(f.b.at(n.xMax, n.yMin, n.zMin).y, f.b.at(n.xMin, n.yMin, n.zMin).y);
        if (lowest <= foot) return;
        const int32_t bottom =
            std::min(c.iPlotBottom - 1, floorBottom - static_cast<int32_t>(std::ceil(lowest - foot)));
        if (bottom <= c.iPlotTop + 1) return;
        c.iPlotBottom = bottom;
        f = frameNet(c, f.b, n, t);
    }
}

// The box shrinks until every tick label stands where its tick puts it
// inside the cell: a label the cell's edge would push back (onto its tick,
// the floor's edge or the net) moves the plot's side in by as much, and
// the smaller box places and thins its labels anew (until the plot has no
// width or height left).
void keepLabelsInCell(Chart& c, NetFrame& f, const NetScale& n, double t) {
    const int32_t cellLeft = c.PctToX(0) + c.textPad(), cellRight = c.PctToX(100) - c.textPad();
    const int32_t cellBottom = c.PctToY(100) - c.textPadY();
    for (;;) {
        double left = 0, right = 0, below = 0;
        for (const auto* ticks : {&f.x, &f.y, &f.z})
            for (const NetTick& tick : *ticks) {
                if (tick.text.isEmpty()) continue;
                const CanvasSize e = drawCanvas().textExtent(tick.text);
                const bool toLeft = tick.align == AlignTopRight || tick.align == AlignBaseRight;
                const bool top = tick.align == AlignTopLeft || tick.align == AlignTopRight;
                const double from = toLeft ? tick.to.x - e.width : tick.to.x;
                left = std::max(left, double(cellLeft) - from);
                right = std::max(right, from + e.width - cellRight);
                below = std::max(below, tick.to.y + (top ? e.height : e.height / 4.0) - cellBottom);
            }
        if (left <= 0 && right <= 0 && below <= 0) return;
        const int32_t plotLeft = c.iPlotLeft + static_cast<int32_t>(std::ceil(std::max(0.0, left)));
        const int32_t plotRight = c.iPlotRight - static_cast<int32_t>(std::ceil(std::max(0.0, right)));
        const int32_t plotBottom = c.iPlotBottom - static_cast<int32_t>(std::ceil(std::max(0.0, below)));
        if (plotRight <= plotLeft + 1 || plotBottom <= c.iPlotTop + 1) return;
        c.iPlotLeft = plotLeft;
        c.iPlotRight = plotRight;
        c.iPlotBottom = plotBottom;
        f = frameNet(c, f.b, n, t);
    }
}

// The back and side walls (shaded when asked) and the floor.
void drawWalls(const Chart& c, const NetBox& b, const NetScale& n, const ChartStyle& s) {
    const double xMin = n.xMin, xMax = n.xMax, yMin = n.yMin, yMax = n.yMax, zMin = n.zMin, zMax = n.zMax;
    if (c.bShadeWalls) {
        const CanvasColour back = s.ChartArea ^ 0x080808, side = s.ChartArea ^ 0x181818;
        polygon(b, {{xMin, yMax, zMin}, {xMin, yMax, zMax}, {xMax, yMax, zMax}, {xMax, yMax, zMin}}, 1, back, back);
        polygon(b, {{xMin, yMin, zMin}, {xMin, yMin, zMax}, {xMin, yMax, zMax}, {xMin, yMax, zMin}}, 1, side, side);
    }
    polygon(b, {{xMin, yMin, zMin}, {xMin, yMax, zMin}, {xMax, yMax, zMin}, {xMax, yMin, zMin}}, 1, s.ChartAxes,
            c.bShadeWalls ? s.ChartArea ^ 0x303030 : s.ChartArea);
}

// The response's axis, every tick with its label, the factors' titles
// (at their places or on the foot's two lines, the first factor's at the
// left, the second's at the right) and the response's title over its axis.
void drawNetAxes(Chart& c, const NetFrame& f, const NetScale& n, const NetTitles& titles, int32_t foot,
                 int32_t line, int32_t over, const std::vector<TextBox>& held, const ChartStyle& s) {
    const CanvasPoint origin = f.b.at(n.xMin, n.yMin, n.zMin);
    const CanvasPoint top = f.b.at(n.xMin, n.yMin, n.zMax);
    DrawLine(origin.x, origin.y, top.x, top.y, s.ChartAxes);
    for (const auto* ticks : {&f.x, &f.y, &f.z})
        for (const NetTick& tick : *ticks) {
            DrawLine(tick.from.x, tick.from.y, tick.to.x, tick.to.y, s.ChartAxes);
            c.DrawText(tick.to.x, tick.to.y, tick.text, tick.align, s.ChartAxisText, ChartTextPlace::Fixed);
        }
    // The titles, laid out with the chart's other texts: each keeps clear of
    // those placed before it and of the lines across its own.
    if (titles.footed) {
        if (!c.sXlabel.isEmpty())
            c.DrawText(c.PctToX(0) + c.textPad(), foot + c.textGap(), c.sXlabel, AlignTopLeft, s.ChartAxisText);
        if (!c.sYlabel.isEmpty())
            c.DrawText(c.PctToX(100) - c.textPad(), foot + c.textGap() + line, c.sYlabel, AlignTopRight,
                       s.ChartAxisText);
    } else {
        if (titles.x) c.DrawText(titles.x->x, titles.x->y, c.sXlabel, titles.xAlign, s.ChartAxisText);
        if (titles.y) c.DrawText(titles.y->x, titles.y->y, c.sYlabel, titles.yAlign, s.ChartAxisText);
    }
    c.DrawText(top.x, responseTitleBaseline(c, top.y, over, held), c.sText1, AlignBaseRight, s.ChartAxisText);
}

// The cells, in collection order: four line points from each odd position
// (counted from 1) whose first is joined; coloured by their height on a
// rainbow chart.
void drawNetCells(const Chart& c, const NetBox& b, const NetScale& n, const ChartStyle& s) {
    const auto& lps = c.LinePoints;
    const double zSpan = n.zMax - n.zMin;
    auto& poly = drawState().PolyPoints;
    for (size_t i = 0; i + 3 < lps.size(); i += 2) {
        if (!lps[i].bJoined) continue;
        for (size_t k = 0; k < 4; ++k)
            poly[k] = b.at(lps[i + k].fX, lps[i + k].fY, lps[i + k].fZ);
        CanvasColour pen = s.ChartDataLine, brush = s.ChartDataBlobs;
        if (c.bRainbow) {
            const double zc = (double(lps[i].fZ) + lps[i + 2].fZ) / 2;
            brush = RainbowColour(static_cast<int>(std::floor(100 * (zc - n.zMin) / zSpan)), s.RainbowReversed);
            if (c.bHideNet) pen = brush;
        } else if (c.bHideNet) {
            pen = s.ChartDataBlobs;
        }
        DrawMarkerPolygon(c.bNetFilled ? 1 : 0, pen, brush);
    }
}

// The rainbow's legend right of the box: a colour box and its value a
// labelled step, its rows' texts and where its boxes stand. The legend
// stands at 85 % of the cell's width, or further left as far as its widest
// value needs to end inside the cell (no further than half way across).
struct RainbowLegend {
    std::vector<std::pair<double, QString>> steps; // every step of the response
    std::vector<std::pair<double, QString>> rows;  // the steps shown
    int32_t left = 0;
    int32_t top = 0;   // the first box's top
    double pitch = 0;  // from one row's box to the next
    int32_t box = 0;   // a box's height
};

// The legend's rows from its top, 7 % of the cell apart, or as close as
// ends them above `bottom` (no closer than a line of their font). Where
// every step's row cannot stand a line from the next in that room, the
// legend shows every second step (or third, fourth ...), as few as stand
// apart, those kept on round multiples of their wider step where the steps
// allow: the rainbow runs through the boxes all the same and the values
// still tell its scale.
void fitLegendRows(const Chart& c, RainbowLegend& l, int32_t bottom) {
    l.pitch = c.PctToHeight(7);
    l.box = c.PctToHeight(4);
    l.rows = l.steps;
    if (l.steps.empty()) return;
    const double room = double(bottom - l.top);
    const double line = drawCanvas().textExtent(QStringLiteral("0")).height + 1;
    // The pitch `count` rows take with boxes of `box`.
    const auto fitsIn = [&](size_t count, double box) {
        return (room - box) / std::max<double>(1, double(count) - 1);
    };
    // At a line's pitch a box is at most 4/7 of a line.
    const double lineBox = std::min<double>(l.box, static_cast<int32_t>(line * 4 / 7) + 1);
    const size_t all = l.steps.size();
    size_t every = 1;
    while (every < all && fitsIn((all + every - 1) / every, lineBox) < line) ++every;
    if (every > 1) {
        // The first kept step: the first whose value is a whole number of
        // the wider steps, else the lowest.
        const double wide = every * (all > 1 ? l.steps[1].first - l.steps[0].first : 1);
        size_t from = 0;
        for (size_t i = 0; i < every && i < all; ++i) {
            const double k = l.steps[i].first / wide;
            if (std::fabs(k - std::round(k)) < 1e-6) {
                from = i;
                break;
            }
        }
        l.rows.clear();
        for (size_t i = from; i < all; i += every) l.rows.push_back(l.steps[i]);
    }
    // (In a cell so small that 7 % of it is less than a line, the rows
    // still stand a line apart.)
    l.pitch = std::max(std::min(l.pitch, fitsIn(l.rows.size(), l.box)), line);
    l.box = std::min<int32_t>(l.box, static_cast<int32_t>(l.pitch * 4 / 7) + 1);
}

RainbowLegend rainbowLegend(const Chart& c, const NetScale& n, const ChartStyle& s) {
    RainbowLegend l;
    const int legendFigures = stepFigures(n.zMin, n.zMax, n.zMajor, std::max(4, s.NumSF));
    int32_t widest = 0;
    forEachStep(n.zMin, n.zMax, n.zMajor, [&](double Z) {
        l.steps.emplace_back(Z, QStringLiteral(" = ") + FormatSFn(legendFigures, Z));
        widest = std::max(widest, drawCanvas().textExtent(l.steps.back().second).width);
    });
    const int32_t cellRight = c.PctToX(100) - c.textPad();
    l.left = std::max(std::min(c.PctToX(85), cellRight - c.PctToWidth(5) - widest), c.PctToX(50));
    // The rows from 20 % of the cell's height, 7 % apart, or, under held
    // factors' lines that reach further down, from the plot's top, as close
    // as the cell's foot asks (no closer than a line of their font).
    l.top = std::max(c.PctToY(20), c.iPlotTop);
    fitLegendRows(c, l, c.PctToY(100) - c.textPadY());
    return l;
}

// The box's right end and its second factor's tick labels keep a gap left
// of the legend: the plot's right edge moves left until they do. Where that
// leaves the box smaller than the legend under it would (a narrow cell, the
// response's labels wide) or the plot no width at all, the legend stands
// under the box instead, over the foot's lines, its rows a line of their
// font apart: the plot takes the cell's width and the height over the
// legend, the box shrinking until its tick labels end a gap above it; the
// legend's rows then spread down from a gap under the box's lowest point
// and label as far as the room down to the foot allows (the room asked
// for is that of the rows shown beside it, and where the box's labels
// reach lower, fewer steps are labelled). Either way every tick label
// stands inside the cell where its tick puts it.
void placeBoxByLegend(Chart& c, NetFrame& f, const NetScale& n, double t, RainbowLegend& legend, int32_t foot) {
    const int32_t limit = legend.left - c.textGap();
    const int32_t plotLeft = c.iPlotLeft, plotRight = c.iPlotRight, plotBottom = c.iPlotBottom;
    bool beside = false;
    for (;;) {
        double right = std::max(f.b.at(n.xMax, n.yMax, n.zMin).x, f.b.at(n.xMax, n.yMin, n.zMin).x);
        for (const NetTick& tick : f.y)
            if (!tick.text.isEmpty()) right = std::max(right, tick.box.right);
        if ((beside = right <= limit)) break;
        const int32_t narrower = std::min(c.iPlotRight - 1, c.iPlotRight - static_cast<int32_t>(std::ceil(right - limit)));
        if (narrower <= c.iPlotLeft + 1) break;
        c.iPlotRight = narrower;
        f = frameNet(c, f.b, n, t);
    }
    keepLabelsInCell(c, f, n, t);
    if (legend.rows.empty()) return;
    const double line = drawCanvas().textExtent(QStringLiteral("0")).height + 1;
    const int32_t box = static_cast<int32_t>(line * 4 / 7) + 1;
    const int32_t top = foot - static_cast<int32_t>(std::ceil((double(legend.rows.size()) - 1) * line)) - box;
    if (top - c.textGap() <= c.iPlotTop + 1) return;
    const int32_t besideRight = c.iPlotRight, besideBottom = c.iPlotBottom, besideLeft = c.iPlotLeft;
    const NetFrame besideFrame = f;
    c.iPlotLeft = plotLeft;
    c.iPlotRight = std::max(plotRight, c.PctToX(100) - c.textPad());
    c.iPlotBottom = std::min(plotBottom, top - c.textGap());
    f = frameNet(c, f.b, n, t);
    raiseOverFoot(c, f, n, t, top - c.textGap());
    keepLabelsInCell(c, f, n, t);
    if (beside && f.b.s <= besideFrame.b.s) {
        c.iPlotRight = besideRight;
        c.iPlotBottom = besideBottom;
        c.iPlotLeft = besideLeft;
        f = besideFrame;
        return;
    }
    double lowest = std::max(f.b.at(n.xMax, n.yMin, n.zMin).y, f.b.at(n.xMin, n.yMin, n.zMin).y);
    for (const auto* ticks : {&f.x, &f.y})
        for (const NetTick& tick : *ticks) {
            lowest = std::max(lowest, double(std::max(tick.from.y, tick.to.y)));
            if (!tick.text.isEmpty()) lowest = std::max(lowest, tick.box.bottom);
        }
    legend.top = std::max(legend.top, static_cast<int32_t>(std::ceil(lowest)) + c.textGap());
    fitLegendRows(c, legend, foot);
}

// The box's lines and texts in the legend's way: the outline of its eight
// corners (walls, floor and net inside it, in order round it), its ticks
// and their labels.
struct BoxParts {
    std::vector<CanvasPoint> outline;
    TextBox bounds;
    std::vector<std::pair<CanvasPoint, CanvasPoint>> ticks;
    std::vector<TextBox> labels;
};

BoxParts boxParts(const NetFrame& f, const NetScale& n) {
    BoxParts p{{}, {1e9, 1e9, -1e9, -1e9}, {}, {}};
    std::vector<CanvasPoint> corners;
    for (const double X : {n.xMin, n.xMax})
        for (const double Y : {n.yMin, n.yMax})
            for (const double Z : {n.zMin, n.zMax}) {
                const CanvasPoint q = f.b.at(X, Y, Z);
                corners.push_back(q);
                p.bounds = {std::min(p.bounds.left, double(q.x)), std::min(p.bounds.top, double(q.y)),
                            std::max(p.bounds.right, double(q.x)), std::max(p.bounds.bottom, double(q.y))};
            }
    // The convex hull of the corners, by the monotone chain.
    std::sort(corners.begin(), corners.end(),
              [](const CanvasPoint& a, const CanvasPoint& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](const CanvasPoint& o, const CanvasPoint& a, const CanvasPoint& b) {
        return int64_t(a.x - o.x) * (b.y - o.y) - int64_t(a.y - o.y) * (b.x - o.x);
    };
    std::vector<CanvasPoint> hull(2 * corners.size());
    size_t k = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    for (size_t i = corners.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    p.outline = hull;
    for (const auto* ticks : {&f.x, &f.y, &f.z})
        for (const NetTick& tick : *ticks) {
            p.ticks.emplace_back(tick.from, tick.to);
            if (!tick.text.isEmpty()) p.labels.push_back(tick.box);
        }
    return p;
}

// Whether a row of the legend, its colour box or its value, stands on the
// box (across its outline or inside it), a tick or a label.
bool legendMeetsTheBox(const Chart& c, const RainbowLegend& l, const BoxParts& p) {
    const int32_t boxW = c.PctToWidth(4), gap = c.PctToWidth(5);
    const auto crosses = [](CanvasPoint a, CanvasPoint b, const QRect& q) {
        return segmentCrosses(QPoint(a.x, a.y), QPoint(b.x, b.y), q);
    };
    const auto inside = [&](double x, double y) {
        if (p.outline.size() < 3) return false;
        for (size_t k = 0; k < p.outline.size(); ++k) {
            const CanvasPoint a = p.outline[k], b = p.outline[(k + 1) % p.outline.size()];
            if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0) return false;
        }
        return true;
    };
    const auto meets = [&](const TextBox& r) {
        const QRect q(QPoint(int(std::floor(r.left)), int(std::floor(r.top))),
                      QPoint(int(std::ceil(r.right)) - 1, int(std::ceil(r.bottom)) - 1));
        for (size_t k = 0; k < p.outline.size(); ++k)
            if (crosses(p.outline[k], p.outline[(k + 1) % p.outline.size()], q)) return true;
        return inside((r.left + r.right) / 2, (r.top + r.bottom) / 2) ||
               std::any_of(p.labels.begin(), p.labels.end(), [&](const TextBox& b) { return Overlaps(r, b); }) ||
               std::any_of(p.ticks.begin(), p.ticks.end(), [&](const auto& t) { return crosses(t.first, t.second, q); });
    };
    for (size_t r = 0; r < l.rows.size(); ++r) {
        const int32_t boxTop = l.top + nearest(double(r) * l.pitch);
        const CanvasSize e = drawCanvas().textExtent(l.rows[r].second);
        const int32_t baseline = nearest(boxTop + l.box / 2.0);
        if (meets({double(l.left), double(boxTop), double(l.left + boxW), double(boxTop + l.box)}) ||
            meets({double(l.left + gap), double(baseline - e.height), double(l.left + gap + e.width),
                   baseline + e.height / 4.0}))
            return true;
    }
    return false;
}

// The lowest of the box's parts that reach into the legend's column (from
// a gap left of its colour boxes).
double lowestInLegendColumn(const Chart& c, const RainbowLegend& l, const BoxParts& p) {
    const double limit = l.left - c.textGap();
    double lowest = p.bounds.right > limit ? p.bounds.bottom : -1;
    for (const auto& [from, to] : p.ticks)
        if (std::max(from.x, to.x) > limit) lowest = std::max(lowest, double(std::max(from.y, to.y)));
    for (const TextBox& b : p.labels)
        if (b.right > limit) lowest = std::max(lowest, b.bottom);
    return lowest;
}

// Nothing of the box stands on the legend's rows: where the box beside the
// legend could not end left of it (the plot had no width left, the
// response's labels and the legend's values taking the cell's width) and
// the rows did not all fit under the box either, the box's corner and its
// second factor's labels stood on the legend's first rows. The rows then
// start under the lowest of the box's parts in their column, their values
// a gap below it, and label as many steps as stand a line apart down to
// `foot`; where not even two would fit, the box rises until they do (or
// the plot has no height left). A legend clear of the box stays as it is.
void keepLegendOffTheBox(Chart& c, NetFrame& f, const NetScale& n, double t, RainbowLegend& l, int32_t foot) {
    if (l.rows.empty()) return;
    const double line = drawCanvas().textExtent(QStringLiteral("0")).height + 1;
    const double twoRows = line + std::min<double>(l.box, static_cast<int32_t>(line * 4 / 7) + 1);
    const int32_t height = drawCanvas().textExtent(l.rows.front().second).height;
    for (int round = 0; round < 100; ++round) {
        const BoxParts p = boxParts(f, n);
        if (!legendMeetsTheBox(c, l, p)) return;
        // The first value's top a gap under the box's parts in the column.
        const double top = lowestInLegendColumn(c, l, p) + c.textGap() + height;
        if (top + twoRows > foot && c.iPlotBottom > c.iPlotTop + 2) {
            c.iPlotBottom = std::max(c.iPlotTop + 1, c.iPlotBottom - static_cast<int32_t>(std::ceil(top + twoRows - foot)));
            f = frameNet(c, f.b, n, t);
            continue;
        }
        // A smaller box has its middle higher: the rows start lower and
        // are fitted anew.
        l.top = static_cast<int32_t>(std::ceil(top - l.box / 2.0));
        for (int k = 0; k < 3; ++k) {
            fitLegendRows(c, l, foot);
            const int32_t needed = static_cast<int32_t>(std::ceil(top - l.box / 2.0));
            if (needed <= l.top) break;
            l.top = needed;
        }
        return;
    }
}

void drawRainbowLegend(Chart& c, const NetScale& n, const RainbowLegend& l, const ChartStyle& s) {
    const int32_t boxW = c.PctToWidth(4), boxH = l.box;
    const double zSpan = n.zMax - n.zMin;
    const int32_t cellRight = c.PctToX(100) - c.textPad(), gap = c.PctToWidth(5);
    int r = 0;
    for (const auto& [Z, text] : l.rows) {
        const int32_t boxTop = l.top + nearest(r * l.pitch);
        ++r;
        DrawRect(l.left, boxTop, l.left + boxW, boxTop + boxH, s.ChartAxisText,
                 RainbowColour(static_cast<int>(std::floor((Z - n.zMin) * 100 / zSpan)), s.RainbowReversed));
        c.DrawText(l.left + gap, nearest(boxTop + boxH / 2.0), text, AlignBaseLeft, s.ChartAxisText,
                   ChartTextPlace::Fixed, {l.left + gap, cellRight});
    }
}

// The legend's area, which the factors' titles keep off.
TextBox legendArea(const Chart& c, const RainbowLegend& l) {
    return {double(l.left), double(l.top), double(c.PctToX(100)),
            double(l.top + nearest(double(l.rows.size()) * l.pitch))};
}

} // namespace

// Kind 12.
void drawResponseNet(Chart& c, const ChartStyle& s) {
    // The held factors on as many lines as they take, each whole; their
    // boxes, a line's room about them, keep the titles off.
    const QStringList held = c.CaptionLines(c.sText2, Regress::ConditionSeparator, 1, 0);
    c.iLinesAbove = static_cast<int16_t>(std::max<qsizetype>(1, held.size()));
    c.SetScaling();
    std::vector<TextBox> heldBoxes;
    double heldFoot = 0; // the last line's descent
    for (qsizetype i = 0; i < held.size(); ++i) {
        const int32_t x = nearest((c.iPlotLeft + c.iPlotRight) / 2.0);
        const int32_t y = c.captionBaseline(static_cast<float>(i + 1));
        c.DrawText(x, y, held[i], AlignBaseCentre, s.ChartAxisText);
        const CanvasSize e = drawCanvas().textExtent(held[i]);
        const double room = c.lineGap(e.height);
        heldFoot = y + e.height / 4.0;
        heldBoxes.push_back(
            {x - e.width / 2.0 - room, y - e.height - room, x + e.width / 2.0 + room, y + e.height / 4.0 + room});
    }
    c.SetFontSize(10.0f / 3.0f);
    // The response's top label stands up from the axis's top, which is no
    // higher than the plot's: the plot starts a label's height under the
    // held factors' lines, which the label would otherwise push aside.
    if (!heldBoxes.empty()) {
        const CanvasSize label = drawCanvas().textExtent(QStringLiteral("0"));
        const int32_t ascent = label.ascent > 0 ? label.ascent : label.height * 4 / 5;
        c.iPlotTop = std::max(c.iPlotTop, static_cast<int32_t>(std::ceil(heldFoot)) + ascent);
    }
    const NetBox view = viewBox(c);
    const NetScale scale = netScale(c, s);
    // Room for the legend: the plot ends at 80 % of the cell, or where the
    // legend's values need it to.
    RainbowLegend legend = c.bRainbow ? rainbowLegend(c, scale, s) : RainbowLegend{};
    if (c.bRainbow) c.iPlotRight = std::min(c.PctToX(80), legend.left - c.PctToWidth(1));
    const double t = c.PctToHeight(1.5f);
    roomForResponseLabels(c, scale, t);
    NetFrame f = frameNet(c, view, scale, t);
    keepLabelsInCell(c, f, scale, t);
    const int32_t line = drawCanvas().textExtent(QStringLiteral("0")).height;
    if (c.bRainbow) {
        placeBoxByLegend(c, f, scale, t, legend, footTop(c, line));
        keepLegendOffTheBox(c, f, scale, t, legend, footTop(c, line));
    }
    // The response's title over its axis, a line clear of the axis's top
    // label: on the label's line it would have to start where the label
    // ends.
    const int32_t over = std::max(nearest(2 * t), line + c.textGap());
    std::vector<TextBox> keepOff;
    if (c.bRainbow) keepOff.push_back(legendArea(c, legend));
    const NetTitles titles = placeNetTitles(c, f, scale, t, over, heldBoxes, keepOff);
    const int32_t foot = footTop(c, line);
    if (titles.footed) {
        raiseOverFoot(c, f, scale, t, foot);
        if (c.bRainbow) keepLegendOffTheBox(c, f, scale, t, legend, foot);
    }
    drawWalls(c, f.b, scale, s);
    drawNetAxes(c, f, scale, titles, foot, line, over, heldBoxes, s);
    drawNetCells(c, f.b, scale, s);
    if (c.bRainbow) drawRainbowLegend(c, scale, legend, s);
}

} // namespace vx
