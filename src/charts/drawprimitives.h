#pragma once
// The drawing primitives of the chart engine and their one shared drawing
// state. A drawing opens with BeginDraw on a canvas and closes with EndDraw;
// in between each primitive sets the pen and brush it needs, draws one line,
// rectangle, polygon or text, and lets go of them again. Only the chart font
// stays from one primitive to the next. Brackets follow one another; they
// are never nested.
//
// Coordinates are device units of the canvas; colours 0x00BBGGRR values.

#include "charts/canvas.h"
#include "charts/chartstyle.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vx {

// The pixels of a screen per inch, by which a page of another resolution
// takes the least sizes the screen shows (DrawState::PixelUnits).
inline constexpr double ScreenPixelsPerInch = 96;

struct DrawState {
    Canvas* canvas = nullptr; // the canvas of the open bracket, or null
    // The style of the open bracket: the colours the primitives and the
    // charts draw in.
    ChartStyle style;
    // Face of the next SetChartFont; the page layout sets it.
    QString ChartFontName = QStringLiteral("Arial");
    // Turn of the next SetChartFont, in tenths of a degree counter-clockwise
    // (900: text running upwards). Who turns text sets it back to 0.
    int16_t TextAngle = 0;
    // The height of the last SetChartFont.
    int32_t FontHeight = 0;
    // The face the last SetChartFont gave, and the canvas it gave it to
    // (null once a bracket opens or closes, which sets the canvas's font
    // back).
    QString FontFace;
    const Canvas* FontCanvas = nullptr;
    // The corners of a four-cornered marker (DrawMarkerPolygon, 0 to 3) or of
    // an arrowhead (0 to 2), filled by the caller.
    std::array<CanvasPoint, 7> PolyPoints{};
    // Print margins in device units; 0 for every target but the printer.
    int32_t PrintMarginX = 0;
    int32_t PrintMarginY = 0;
    // Device units of a screen's pixel: 1 but on the printer, whose page is
    // drawn in its dots. What must stay visible or legible whatever the
    // cell (a marker, a text) keeps a least size in these.
    double PixelUnits = 1;
    // Where the lines drawn are noted, while a chart gathers its texts: its
    // free texts keep clear of those that cross their line.
    std::vector<std::pair<CanvasPoint, CanvasPoint>>* LineLog = nullptr;
};

// The one drawing state.
DrawState& drawState();
// The canvas of the open bracket; raises an error when none is open.
Canvas& drawCanvas();
// The style of the open bracket (of the last one when none is open).
inline const ChartStyle& drawStyle() { return drawState().style; }

// Opens a drawing on the canvas in the style (closing one left open).
void BeginDraw(Canvas& canvas, const ChartStyle& style);
// Closes it: the canvas is as it was before BeginDraw.
void EndDraw();

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CanvasColour colour);
void DrawDashedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CanvasColour colour);
// Outline 1 (DrawRect) or 2 (DrawThickRect) units wide, filled inside.
void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, CanvasColour pen,
              CanvasColour brush);
void DrawThickRect(int32_t left, int32_t top, int32_t right, int32_t bottom, CanvasColour pen,
                   CanvasColour brush);
// The polygon of PolyPoints 0 to 3; filled when `filled` is not 0, else only
// its outline.
void DrawMarkerPolygon(int filled, CanvasColour pen, CanvasColour brush);

// Makes the chart font `height` units high (the character's height), in the
// face ChartFontName (cut to 31 characters) turned by TextAngle.
void SetChartFont(int32_t height);

// The extent of a text in the canvas's current font. A layout that tries
// many ways measures the same texts in the same fonts over and over: while
// a KnownTextExtents stands, each text is measured once in each font that
// SetChartFont makes on each canvas.
CanvasSize ChartTextExtent(const QString& text);
class KnownTextExtents {
public:
    KnownTextExtents();
    ~KnownTextExtents();
    KnownTextExtents(const KnownTextExtents&) = delete;
    KnownTextExtents& operator=(const KnownTextExtents&) = delete;

private:
    // Whether this one keeps the extents (an inner one leaves them to the
    // outer).
    bool m_keeps = false;
};

// Text alignment codes of DrawChartText: where (x, y) lies on the text.
enum ChartTextAlign : int {
    AlignBaseLeft = 0,
    AlignBaseRight = 1,
    AlignBaseCentre = 2,
    AlignTopCentre = 3,
    AlignBottomCentre = 4,
    AlignTopLeft = 5,
    AlignTopRight = 6,
    // Added to a code: the text stands on a box of the ChartArea colour.
    AlignOpaque = 0x80,
};

// One line of chart text in the colour. An align with AlignOpaque draws on the
// ChartArea colour, and the caller's variable keeps the plain code after the
// call. Codes outside 0 to 6 mean top-left.
void DrawChartText(int32_t x, int32_t y, const QString& text, int& align, CanvasColour colour);
void DrawChartText(int32_t x, int32_t y, const QString& text, int&& align, CanvasColour colour);

// An annotation label's text: LabelText on LabelBackground, (x, y) the
// middle of its baseline.
void DrawLabelText(int32_t x, int32_t y, const QString& text);

// Turns the printable page (width x height, printer units) into the area the
// charts fill: the style's PrinterMargins percent of each side become the
// margins (PrintMarginX, PrintMarginY), and with RetainAspect the area takes
// the height-to-width ratio of the chart pane (paneWidth x paneHeight),
// leaving the rest empty on the right or at the bottom. Raises an error for a
// pane without width when the ratio is asked for.
void SetPrintArea(int32_t& width, int32_t& height, int32_t paneWidth, int32_t paneHeight,
                  const ChartStyle& style);

} // namespace vx
