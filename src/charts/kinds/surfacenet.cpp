// The response-surface net: the fitted response over two factors as a net
// of four-cornered cells in an oblique box, seen from the chart's two view
// angles, with shaded walls, axes with ticks and an optional rainbow legend.

#include "charts/kinds/kinds.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"
#include "platform/valuetext.h"

#include <algorithm>
#include <array>
#include <cmath>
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
    float xMin, yMin, zMin;
    double kx, ky, kxv, kyv, kz;

    CanvasPoint at(float X, float Y, float Z) const {
        const double dx = X - xMin, dy = Y - yMin, dz = Z - zMin;
        return {nearest(x0 + dx * kx + dy * ky), nearest(y0 + dx * kxv + dy * kyv - dz * kz)};
    }
};

// The title of the axis from a to b, off it along the unit normal (nx, ny)
// beyond every label box and the tick length t, in the alignment that has
// the text's box grow away from the axis. Where the cell leaves no room out
// there (the axis runs along the cell's edge), the title slides along the
// axis to the first place clear of the labels, past the far end first.
void axisTitle(Chart& c, CanvasPoint a, CanvasPoint b, double nx, double ny,
               const std::vector<TextBox>& labels, double t, const QString& text,
               CanvasColour colour) {
    if (text.isEmpty()) return;
    double reach = t;
    for (const TextBox& box : labels)
        for (const double x : {box.left, box.right})
            for (const double y : {box.top, box.bottom})
                reach = std::max(reach, (x - a.x) * nx + (y - a.y) * ny);
    const double out = reach + t / 2;
    const int32_t height = drawCanvas().textExtent(text).height;
    double x = (a.x + b.x) / 2.0 + out * nx;
    double y = (a.y + b.y) / 2.0 + out * ny;
    int align = nx < 0 ? AlignTopRight : AlignTopLeft;
    if (ny < 0) {
        // Growing upwards: the baseline a descender's depth above the point.
        align = nx < 0 ? AlignBaseRight : AlignBaseLeft;
        y -= height / 4.0;
    }
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    const double ux = length > 0 ? (b.x - a.x) / length : 1, uy = length > 0 ? (b.y - a.y) / length : 0;
    const double step = std::max(1, height / 2);
    const auto clear = [&](const CellText& p) {
        return std::none_of(labels.begin(), labels.end(),
                            [&](const TextBox& l) { return Overlaps(p.box, l); });
    };
    CellText chosen = PlaceTextInCell(c, nearest(x), nearest(y), text, align);
    // Out past the axis's far end first, where a title is looked for,
    // then back towards its start.
    for (int k = 1; k <= 160 && !clear(chosen); ++k) {
        const double along = (k <= 80 ? k : 80 - k) * step;
        chosen = PlaceTextInCell(c, nearest(x + along * ux), nearest(y + along * uy), text, align);
    }
    if (!clear(chosen)) chosen = PlaceTextInCell(c, nearest(x), nearest(y), text, align);
    // Laid out with the chart's other texts: it keeps clear of those
    // placed before it and of the lines across its own.
    c.DrawText(chosen.x, chosen.y, text, align, colour);
}

void polygon(const NetBox& b, std::initializer_list<std::array<float, 3>> corners, int filled,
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

// Kind 12.
void drawResponseNet(Chart& c, const ChartStyle& s) {
    c.SetFontSize(5);
    if (!c.sText2.isEmpty())
        c.DrawText(nearest((c.iPlotLeft + c.iPlotRight) / 2.0), c.captionBaseline(1), c.sText2,
                   AlignBaseCentre, s.ChartAxisText);
    c.SetFontSize(10.0f / 3.0f);

    const double alpha = std::clamp<double>(c.fViewAlpha, LowestAngle, HighestAngle);
    const double beta = std::clamp<double>(c.fViewBeta, LowestAngle, HighestAngle);
    NetBox b{};
    b.sa = std::sin(alpha);
    b.ca = std::cos(alpha);
    b.sb = std::sin(beta);
    b.cb = std::cos(beta);
    if (c.bRainbow) c.iPlotRight = c.PctToX(80); // room for the legend

    c.fXMin = c.fYMin = 1e9f;
    c.fXMax = c.fYMax = -1e9f;
    float zMin = 1e9f, zMax = -1e9f;
    for (const LinePoint& lp : c.LinePoints) {
        c.fXMin = std::min(c.fXMin, lp.fX);
        c.fXMax = std::max(c.fXMax, lp.fX);
        c.fYMin = std::min(c.fYMin, lp.fY);
        c.fYMax = std::max(c.fYMax, lp.fY);
        zMin = std::min(zMin, lp.fZ);
        zMax = std::max(zMax, lp.fZ);
    }
    float zMajor = 0, zMinor = 0;
    Chart::GetScale(c.fXMin, c.fXMax, c.fXMajor, c.fXMinor);
    Chart::GetScale(c.fYMin, c.fYMax, c.fYMajor, c.fYMinor);
    Chart::GetScale(zMin, zMax, zMajor, zMinor);
    const float xMin = c.fXMin, xMax = c.fXMax, yMin = c.fYMin, yMax = c.fYMax;
    // Tick labels with three figures, or NumSF, or as many more as it takes
    // to tell neighbouring ticks apart (a response near 5,000,000 would
    // read "5000000" at every tick).
    const int xFigures = stepFigures(xMin, xMax, c.fXMajor, std::max(3, s.NumSF));
    const int yFigures = stepFigures(yMin, yMax, c.fYMajor, std::max(3, s.NumSF));
    const int zFigures = stepFigures(zMin, zMax, zMajor, std::max(3, s.NumSF));
    const double t = c.PctToHeight(1.5f);

    // The box keeps the response's labels, left of its vertical axis, in
    // the cell.
    int32_t widestZ = 0;
    forEachStep(zMin, zMax, zMajor, [&](float Z) {
        widestZ = std::max(widestZ, drawCanvas().textExtent(FormatSFn(zFigures, Z)).width);
    });
    c.iPlotLeft = std::max(c.iPlotLeft, c.ox + c.textPad() + widestZ + nearest(t) + c.textGap());
    const double ws = (c.iPlotRight - c.iPlotLeft) / (b.ca + b.cb);
    const double hs = (c.iPlotBottom - c.iPlotTop) / (1 + b.sa + b.sb);
    b.s = nearest(ws < hs ? ws : hs);
    b.x0 = nearest(((c.iPlotRight + c.iPlotLeft) - (b.ca + b.cb) * b.s) / 2);
    b.y0 = nearest(c.iPlotTop + b.s + b.s * b.sb);

    b.xMin = xMin;
    b.yMin = yMin;
    b.zMin = zMin;
    b.kx = b.s * b.ca / (xMax - xMin);
    b.ky = b.s * b.cb / (yMax - yMin);
    b.kxv = b.kx * b.sa / b.ca;
    b.kyv = -b.ky * b.sb / b.cb;
    b.kz = b.s / double(zMax - zMin);

    if (c.bShadeWalls) {
        const CanvasColour back = s.ChartArea ^ 0x080808, side = s.ChartArea ^ 0x181818;
        polygon(b, {{xMin, yMax, zMin}, {xMin, yMax, zMax}, {xMax, yMax, zMax}, {xMax, yMax, zMin}},
                1, back, back);
        polygon(b, {{xMin, yMin, zMin}, {xMin, yMin, zMax}, {xMin, yMax, zMax}, {xMin, yMax, zMin}},
                1, side, side);
    }
    polygon(b, {{xMin, yMin, zMin}, {xMin, yMax, zMin}, {xMax, yMax, zMin}, {xMax, yMin, zMin}}, 1,
            s.ChartAxes, c.bShadeWalls ? s.ChartArea ^ 0x303030 : s.ChartArea);

    // Axes, ticks and their labels.
    const CanvasPoint origin = b.at(xMin, yMin, zMin);
    const CanvasPoint top = b.at(xMin, yMin, zMax);
    DrawLine(origin.x, origin.y, top.x, top.y, s.ChartAxes);
    // The tick labels' boxes, which the factors' titles keep clear of.
    std::vector<TextBox> xBoxes, yBoxes;
    forEachStep(xMin + c.fXMajor, xMax, c.fXMajor, [&](float X) {
        const CanvasPoint p = b.at(X, yMin, zMin);
        const int32_t ex = nearest(p.x - t * b.cb), ey = nearest(p.y + t * b.sb);
        DrawLine(p.x, p.y, ex, ey, s.ChartAxes);
        const QString label = FormatSFn(xFigures, X);
        const CanvasSize e = drawCanvas().textExtent(label);
        xBoxes.push_back({double(ex - e.width), double(ey), double(ex), double(ey + e.height)});
        c.DrawText(ex, ey, label, AlignTopRight, s.ChartAxisText, ChartTextPlace::Fixed);
    });
    forEachStep(yMin, yMax, c.fYMajor, [&](float Y) {
        const CanvasPoint p = b.at(xMax, Y, zMin);
        const int32_t ex = nearest(p.x + t * b.ca), ey = nearest(p.y + t * b.sa);
        DrawLine(p.x, p.y, ex, ey, s.ChartAxes);
        const QString label = FormatSFn(yFigures, Y);
        const CanvasSize e = drawCanvas().textExtent(label);
        yBoxes.push_back({double(ex), double(ey), double(ex + e.width), double(ey + e.height)});
        c.DrawText(ex, ey, label, AlignTopLeft, s.ChartAxisText, ChartTextPlace::Fixed);
    });
    forEachStep(zMin, zMax, zMajor, [&](float Z) {
        const CanvasPoint p = b.at(xMin, yMin, Z);
        const int32_t ex = nearest(p.x - t);
        DrawLine(p.x, p.y, ex, p.y, s.ChartAxes);
        c.DrawText(ex, p.y, FormatSFn(zFigures, Z), AlignBaseRight, s.ChartAxisText,
                   ChartTextPlace::Fixed);
    });
    // Each factor's title stands off its axis, on the side its ticks point
    // to, beyond the farthest reach of its tick labels: at steep angles (85
    // and 5 degrees) the ticks run nearly along the axis, and a title a fixed
    // way out along them would cover the labels or leave the cell. The
    // response's title over its axis. Each is kept inside the cell.
    axisTitle(c, b.at(xMin, yMin, zMin), b.at(xMax, yMin, zMin), -b.sa, b.ca, xBoxes, t, c.sXlabel,
              s.ChartAxisText);
    axisTitle(c, b.at(xMax, yMin, zMin), b.at(xMax, yMax, zMin), b.sb, b.cb, yBoxes, t, c.sYlabel,
              s.ChartAxisText);
    c.DrawText(top.x, nearest(top.y - 2 * t), c.sText1, AlignBaseRight, s.ChartAxisText);

    // The cells, in collection order: four line points from each odd
    // position (counted from 1) whose first is joined.
    const auto& lps = c.LinePoints;
    const double zSpan = double(zMax) - zMin;
    auto& poly = drawState().PolyPoints;
    for (size_t i = 0; i + 3 < lps.size(); i += 2) {
        if (!lps[i].bJoined) continue;
        for (size_t k = 0; k < 4; ++k)
            poly[k] = b.at(lps[i + k].fX, lps[i + k].fY, lps[i + k].fZ);
        CanvasColour pen = s.ChartDataLine, brush = s.ChartDataBlobs;
        if (c.bRainbow) {
            const double zc = (double(lps[i].fZ) + lps[i + 2].fZ) / 2;
            brush = RainbowColour(static_cast<int>(std::floor(100 * (zc - zMin) / zSpan)),
                                  s.RainbowReversed);
            if (c.bHideNet) pen = brush;
        } else if (c.bHideNet) {
            pen = s.ChartDataBlobs;
        }
        DrawMarkerPolygon(c.bNetFilled ? 1 : 0, pen, brush);
    }

    if (!c.bRainbow) return;
    const int32_t boxW = c.PctToWidth(4), boxH = c.PctToHeight(4);
    const int legendFigures = stepFigures(zMin, zMax, zMajor, std::max(4, s.NumSF));
    std::vector<std::pair<float, QString>> rows;
    int32_t widest = 0;
    forEachStep(zMin, zMax, zMajor, [&](float Z) {
        rows.emplace_back(Z, QStringLiteral(" = ") + FormatSFn(legendFigures, Z));
        widest = std::max(widest, drawCanvas().textExtent(rows.back().second).width);
    });
    // The legend moves left, no further than the plot's end, where its
    // values would run out of the cell; a value still too wide for what is
    // left is drawn smaller.
    const int32_t cellRight = c.PctToX(100) - c.textPad(), gap = c.PctToWidth(5);
    const int32_t left = std::max(std::min(c.PctToX(85), cellRight - gap - widest), c.PctToX(81));
    int r = 0;
    for (const auto& [Z, text] : rows) {
        const int32_t boxTop = c.PctToY(20) + nearest(r * c.PctToHeight(7));
        ++r;
        DrawRect(left, boxTop, left + boxW, boxTop + boxH, s.ChartAxisText,
                 RainbowColour(static_cast<int>(std::floor((Z - zMin) * 100 / zSpan)),
                               s.RainbowReversed));
        c.DrawText(left + gap, nearest(boxTop + boxH / 2.0), text, AlignBaseLeft, s.ChartAxisText,
                   ChartTextPlace::Fixed, {left + gap, cellRight});
    }
}

} // namespace vx
