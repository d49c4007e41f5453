#pragma once
// Canvas: the one drawing surface of the chart engine. Charts, the page
// header band and the annotation labels draw through it, whatever the target:
// the screen's off-screen image, a bitmap file, the printer, a metafile or a
// recording for tests.
//
// The model is that of a plotter with a state: a current pen, brush, font,
// text colour, text background and text alignment, and a current position for
// lines. Coordinates are whole device units (pixels on images), y growing
// downwards; colours are 32-bit values 0x00BBGGRR (red in the low byte), as
// the colour settings hold them.
//
// Shapes follow one rule for their bounding box: a rectangle or ellipse from
// (left, top) to (right, bottom) covers the columns left .. right - 1 and the
// rows top .. bottom - 1; its outline is drawn in the pen and its inside
// filled with the brush. A line from the current position to a point does not
// paint the point itself. Polygons are closed and filled alternately (a point
// inside an odd number of edges is inside).

#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace vx {

using CanvasColour = int32_t;

struct CanvasPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CanvasPoint&, const CanvasPoint&) = default;
};

struct CanvasSize {
    int32_t width = 0;
    int32_t height = 0;
    int32_t ascent = 0; // of a text's cell, the part above its baseline; 0: not known
};

enum class PenStyle { Null, Solid, Dash };
enum class BrushStyle { Null, Solid };

// Where the reference point of a text lies on the text: its left end, centre
// or right end, and its top edge, baseline or bottom edge.
enum class TextHAlign { Left, Centre, Right };
enum class TextVAlign { Top, Baseline, Bottom };

struct CanvasFont {
    QString face;
    int32_t height = 0;     // character height in device units (no internal leading)
    int32_t escapement = 0; // tenths of a degree, counter-clockwise
    int32_t weight = 400;   // 400 normal, 700 bold
    bool italic = false;
    friend bool operator==(const CanvasFont&, const CanvasFont&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // Saves the whole state (pen, brush, font, text settings, position);
    // restore brings back the state of the matching save.
    virtual void save() = 0;
    virtual void restore() = 0;

    virtual void setPen(PenStyle style, int32_t width, CanvasColour colour) = 0;
    virtual void setBrush(BrushStyle style, CanvasColour colour) = 0;
    virtual void setFont(const CanvasFont& font) = 0;
    virtual void setTextColour(CanvasColour colour) = 0;
    // Opaque text first fills its cell with the colour; transparent text
    // leaves what lies behind it.
    virtual void setTextBackground(bool opaque, CanvasColour colour) = 0;
    virtual void setTextAlign(TextHAlign h, TextVAlign v) = 0;

    virtual void moveTo(int32_t x, int32_t y) = 0;
    virtual void lineTo(int32_t x, int32_t y) = 0;
    virtual void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void polygon(const std::vector<CanvasPoint>& points) = 0;

    // One line of text at the reference point, in the current font (turned by
    // its escapement about the reference point), colour and alignment.
    virtual void textOut(int32_t x, int32_t y, const QString& text) = 0;
    // Width and height of the text's cell in the current font.
    virtual CanvasSize textExtent(const QString& text) = 0;

    // Text in a box: broken into lines at blanks (and at line breaks in the
    // text), an "&" shown as itself, only lines that fit whole are drawn, and
    // the last line drawn ends in "..." when text was left out. A word wider
    // than the box is cut with "..." too. Drawn from the top-left corner in
    // the current font and colours.
    virtual void drawTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                             const QString& text);

    // Paints the region around (x, y) with the current brush, up to the
    // pixels of the border colour (a seed on such a pixel paints nothing).
    // A page that is not pixels (the printer, a metafile) paints the region
    // as a shape that also covers the border pixels next to it, so that the
    // fills meet whatever a reader makes of the lines: the border is to be
    // drawn again over the fills there.
    virtual void floodFill(int32_t x, int32_t y, CanvasColour border) = 0;
};

// The text when it fits the width in the canvas's current font; else (and
// always when forced) the longest start of it that fits with "..." after it.
QString elided(Canvas& canvas, const QString& text, int32_t width, bool force = false);

// The corners of a text's box turned about its reference point (x, y), in
// order round the box: the box spans left .. left + width along the text and
// top .. top + height down across it, measured from that point, and the
// escapement turns it in tenths of a degree counter-clockwise on a page whose
// y grows downwards. Its bounds in whole units.
std::array<QPointF, 4> turnedCorners(int32_t x, int32_t y, double left, double top, int32_t width,
                                     int32_t height, int32_t escapement);
QRect turnedBounds(int32_t x, int32_t y, double left, double top, int32_t width, int32_t height,
                   int32_t escapement);
// The corners of a rectangle, in order round it.
std::array<QPointF, 4> rectCorners(const QRect& r);
// Cuts the segment (x0, y0) .. (x1, y1) to the part inside the box
// left .. right by top .. bottom (Liang and Barsky's clipping); false when
// no part of it is inside.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom);
// Whether the segment from a to b passes through the box.
bool segmentCrosses(QPoint a, QPoint b, const QRect& box);
// Whether two such boxes (each convex) overlap by more than `slack` units
// in every direction.
bool boxesOverlap(const std::array<QPointF, 4>& a, const std::array<QPointF, 4>& b, double slack);

// The lines that drawTextBox draws for a box of that size, measured by the
// canvas's current font; shared by the back ends that do not lay out text
// themselves.
std::vector<QString> textBoxLines(Canvas& canvas, int32_t width, int32_t height,
                                  const QString& text);

} // namespace vx
