/*
 * Draws a turned box and a small contour plot between BeginDraw and EndDraw, painting from back to
 * front because a later shape covers an earlier one. The box's corners are summed as
 * floating-point vectors and rounded once per corner, so faces and edges that share a corner meet
 * at the same point. Its faces pass through the drawing layer's shared point buffer, while the
 * contour rings go straight to the canvas.
 */
#include "analysis/surfacepreviews.h"

#include "charts/chartpage.h"
#include "charts/chartstyle.h"
#include "charts/drawprimitives.h"
#include "platform/numtext.h"

#include <cmath>

namespace vx {

namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t whole(float x) {
    return int32_t(num::roundHalfEven(double(x)));
}

struct Vec {
    float x = 0, y = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}

CanvasPoint point(Vec v) {
    return {whole(v.x), whole(v.y)};
}

// The corners must come in order around the face. They overwrite the first four entries of the
// shared PolyPoints, so each face is drawn before the next is set.
void face(Vec a, Vec b, Vec c, Vec d, CanvasColour colour) {
    auto& p = drawState().PolyPoints;
    p[0] = point(a);
    p[1] = point(b);
    p[2] = point(c);
    p[3] = point(d);
    DrawMarkerPolygon(1, colour, colour);
}

} // namespace

// A width of 100 gives the corner (25, 67) and edges of 33.
RsmBoxGeometry RsmBoxGeometry::forWidth(float width) {
    return {whole(width / 4.0f), whole(width * 0.667f), whole(width / 3.0f)};
}

void DrawRsmPreview(Canvas& canvas, const ChartStyle& style, int32_t width, int alphaDegrees,
                    int betaDegrees, bool shade) {
    const RsmBoxGeometry g = RsmBoxGeometry::forWidth(float(width));
    // The degrees-to-radians factor the net itself turns by.
    const float alpha = float(alphaDegrees) * 0.01745f;
    const float beta = float(betaDegrees) * 0.01745f;
    const float l = float(g.edge);
    const Vec o{float(g.originX), float(g.originY)};
    // A positive y component points down the picture, so x falls to the right and y rises. With
    // width 100 and angles 40 and 25, x ends at (50, 88) and y at (55, 53).
    const Vec x{l * std::cos(alpha), l * std::sin(alpha)};
    const Vec y{l * std::cos(beta), -l * std::sin(beta)};
    const Vec z{0.0f, -l};

    BeginDraw(canvas, style);
    const CanvasColour back = style.ChartArea;
    DrawRect(0, 0, width, width, back, back);
    if (shade) {
        // The exclusive-or keeps a tint visible on light and dark backgrounds: white FFFFFF
        // becomes F7F7F7, black becomes 080808.
        face(o + y, o + x + y, o + x + y + z, o + y + z, back ^ 0x080808);
        face(o, o + y, o + y + z, o + z, back ^ 0x181818);
        face(o, o + x, o + x + y, o + y, back ^ 0x303030);
    }
    const CanvasPoint from = point(o);
    for (Vec edge : {z, x, y}) {
        const CanvasPoint to = point(o + edge);
        DrawLine(from.x, from.y, to.x, to.y, style.ChartAxes);
    }
    EndDraw();
}

void DrawContourPreview(Canvas& canvas, const ChartStyle& style, int32_t size, bool rainbow,
                        bool target) {
    const float s = float(size);
    const int32_t margin = whole(s * 0.08f);
    const int32_t cx = whole(s * 0.5f), cy = whole(s * 0.5f);
    // The rings of a hill from its foot to its top, each as wide as tall
    // times four thirds.
    const float radii[] = {0.38f, 0.28f, 0.18f, 0.08f};
    const auto ring = [&](float r) {
        const int32_t rx = whole(s * r), ry = whole(s * r * 0.75f);
        canvas.ellipse(cx - rx, cy - ry, cx + rx + 1, cy + ry + 1);
    };

    BeginDraw(canvas, style);
    const CanvasColour back = style.ChartArea;
    DrawRect(0, 0, size, size, back, back);
    canvas.save();
    if (rainbow) {
        // Each band in the colour of its height, the lowest filling the plot.
        DrawRect(margin, margin, size - margin, size - margin, back,
                 RainbowColour(0, style.RainbowReversed));
        canvas.setPen(PenStyle::Solid, 1, style.ChartAxes);
        // The widest ring comes first, as each filled ring covers the middle of the one before.
        // The heights run 25, 50, 75, 100 above the 0 of the plot's ground.
        for (int k = 0; k < 4; ++k) {
            canvas.setBrush(BrushStyle::Solid, RainbowColour(25 * (k + 1), style.RainbowReversed));
            ring(radii[k]);
        }
    } else {
        canvas.setPen(PenStyle::Solid, 1, style.ChartAxes);
        canvas.setBrush(BrushStyle::Null, 0);
        for (float r : radii)
            ring(r);
    }
    if (target) {
        canvas.setPen(PenStyle::Solid, 2, style.ChartLimits);
        canvas.setBrush(BrushStyle::Null, 0);
        // Radius 0.23 lies midway between the second and third rings; the null brush leaves the
        // bands inside it showing.
        ring(0.23f);
    }
    canvas.setPen(PenStyle::Solid, 1, style.ChartAxes);
    canvas.setBrush(BrushStyle::Null, 0);
    canvas.rectangle(margin, margin, size - margin, size - margin);
    canvas.restore();
    EndDraw();
}

} // namespace vx
