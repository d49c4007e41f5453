#pragma once
// The small pictures of the surface set-up dialogs, drawn through the chart
// engine's drawing layer in the user's chart colours: the box of the
// response-surface net turned by its two view angles, and the four styles
// of a contour plot (filled colour bands or plain lines, with or without the
// target contour).

#include "charts/canvas.h"

#include <QString>
#include <cstdint>

namespace vx {

struct ChartStyle;

// Where the box stands in a square picture `width` units wide: its near
// corner at (width / 4, width x 0.667), edges width / 3 long, each rounded
// to the nearest whole number.
struct RsmBoxGeometry {
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t edge = 0;
    static RsmBoxGeometry forWidth(float width);
};

// The picture of the net's box, `width` units square, on the ChartArea
// colour: with `shade`, its back, side and floor faces in tints of that
// colour, then its three edges from the near corner in the ChartAxes
// colour. Angles in degrees.
void DrawRsmPreview(Canvas& canvas, const ChartStyle& style, int32_t width, int alphaDegrees,
                    int betaDegrees, bool shade);

// A contour plot's style in a picture `size` units square: a framed plot of
// a hill's contours, as rainbow bands or lines, with or without the target
// contour in the ChartLimits colour.
void DrawContourPreview(Canvas& canvas, const ChartStyle& style, int32_t size, bool rainbow,
                        bool target);

} // namespace vx
