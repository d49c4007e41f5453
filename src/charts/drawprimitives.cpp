/*
 * Draws the lines, boxes, markers and texts of the charts through one shared DrawState. BeginDraw
 * stores the canvas there and saves its settings, the primitives fetch it from there, and EndDraw
 * restores it and clears the pointer. Lines, rectangles, polygons and text measuring raise an
 * error when no drawing is open, while SetChartFont, DrawChartText and DrawLabelText just return.
 * SetChartFont also notes which font it made and on which canvas, and ChartTextExtent relies on
 * that note to reuse measured extents.
 */
#include "charts/drawprimitives.h"

#include "platform/numtext.h"
#include "platform/statereset.h"
#include "platform/vxerror.h"

#include <QHash>


namespace vx {

namespace {

void rect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
          CanvasColour pen, CanvasColour brush) {
    Canvas& c = drawCanvas();
    c.setPen(PenStyle::Solid, width, pen);
    c.setBrush(BrushStyle::Solid, brush);
    c.rectangle(left, top, right, bottom);
    c.setPen(PenStyle::Null, 0, 0);
    c.setBrush(BrushStyle::Null, 0);
}

void line(PenStyle style, int32_t x1, int32_t y1, int32_t x2, int32_t y2, CanvasColour colour) {
    Canvas& c = drawCanvas();
    c.setPen(style, 1, colour);
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
    c.setPen(PenStyle::Null, 0, 0);
    // Both line styles pass through here, so a log sees solid and dashed lines alike; the outlines
    // of rectangles and polygons are not noted.
    if (auto* log = drawState().LineLog) log->emplace_back(CanvasPoint{x1, y1}, CanvasPoint{x2, y2});
}

// An empty result from num::toInt32 becomes an Overflow error, so no page size is ever taken from
// a value that does not fit.
int32_t roundToLong(double x) {
    const auto v = num::toInt32(x);
    if (!v) throw VxError(ErrOverflow, QStringLiteral("Overflow"));
    return *v;
}

} // namespace

DrawState& drawState() {
    static DrawState state;
    // A static initialiser runs once, so the reset is registered on the first call only, however
    // often the state is asked for. The reset assigns a fresh DrawState in place, which keeps
    // references to it valid.
    static const bool resettable = (onStateReset([] { state = DrawState(); }), true);
    (void)resettable;
    return state;
}

Canvas& drawCanvas() {
    Canvas* c = drawState().canvas;
    if (!c) throw VxError(ErrInvalidCall, QStringLiteral("No drawing is open"));
    return *c;
}

void BeginDraw(Canvas& canvas, const ChartStyle& style) {
    // Closing first restores the old canvas while its pointer is still known; the next line
    // overwrites that pointer.
    if (drawState().canvas) EndDraw();
    drawState().canvas = &canvas;
    drawState().style = style;
    drawState().FontCanvas = nullptr;
    canvas.save();
}

void EndDraw() {
    DrawState& s = drawState();
    if (!s.canvas) return;
    s.canvas->restore();
    s.canvas = nullptr;
    s.FontCanvas = nullptr;
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CanvasColour colour) {
    line(PenStyle::Solid, x1, y1, x2, y2, colour);
}

void DrawDashedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CanvasColour colour) {
    line(PenStyle::Dash, x1, y1, x2, y2, colour);
}

void DrawRect(int32_t left, int32_t top, int32_t right, int32_t bottom, CanvasColour pen,
              CanvasColour brush) {
    rect(left, top, right, bottom, 1, pen, brush);
}

void DrawThickRect(int32_t left, int32_t top, int32_t right, int32_t bottom, CanvasColour pen,
                   CanvasColour brush) {
    rect(left, top, right, bottom, 2, pen, brush);
}

void DrawMarkerPolygon(int filled, CanvasColour pen, CanvasColour brush) {
    Canvas& c = drawCanvas();
    const auto& p = drawState().PolyPoints;
    c.setPen(PenStyle::Solid, 1, pen);
    if (filled != 0)
        c.setBrush(BrushStyle::Solid, brush);
    else
        c.setBrush(BrushStyle::Null, 0);
    c.polygon({p[0], p[1], p[2], p[3]});
    c.setPen(PenStyle::Null, 0, 0);
    c.setBrush(BrushStyle::Null, 0);
}

void SetChartFont(int32_t height) {
    DrawState& s = drawState();
    if (!s.canvas) return;
    CanvasFont font;
    // A face name has room for 31 characters.
    font.face = s.ChartFontName.left(31);
    font.height = height;
    s.FontHeight = height;
    s.FontFace = font.face;
    // Face, height and canvas together name the current font for ChartTextExtent. A font set on
    // the canvas by another way would leave this note stale.
    s.FontCanvas = s.canvas;
    font.escapement = s.TextAngle;
    font.weight = 400;
    s.canvas->setFont(font);
}

namespace {

struct ExtentKey {
    const Canvas* canvas;
    QString face;
    int32_t height;
    QString text;
    friend bool operator==(const ExtentKey&, const ExtentKey&) = default;
};

// Must cover the same fields as the comparison above or fewer, since equal keys have to hash
// alike.
size_t qHash(const ExtentKey& k, size_t seed = 0) {
    return qHashMulti(seed, reinterpret_cast<quintptr>(k.canvas), k.face, k.height, k.text);
}

// Null while no KnownTextExtents stands; its presence is what switches the keeping of extents on.
QHash<ExtentKey, CanvasSize>* knownExtents = nullptr;

} // namespace

CanvasSize ChartTextExtent(const QString& text) {
    Canvas& canvas = drawCanvas();
    const DrawState& s = drawState();
    // Without a font from SetChartFont in this bracket the key could not tell which font is
    // current, so the text is measured afresh and not kept.
    if (!knownExtents || s.FontCanvas != &canvas) return canvas.textExtent(text);
    ExtentKey key{&canvas, s.FontFace, s.FontHeight, text};
    if (const auto it = knownExtents->constFind(key); it != knownExtents->constEnd()) return *it;
    const CanvasSize e = canvas.textExtent(text);
    knownExtents->insert(std::move(key), e);
    return e;
}

KnownTextExtents::KnownTextExtents() {
    // An inner object finds the table already there and leaves m_keeps false, so its destructor
    // does not delete what the outer one still uses.
    if (knownExtents) return;
    knownExtents = new QHash<ExtentKey, CanvasSize>();
    m_keeps = true;
}

KnownTextExtents::~KnownTextExtents() {
    if (!m_keeps) return;
    delete knownExtents;
    knownExtents = nullptr;
}

void DrawChartText(int32_t x, int32_t y, const QString& text, int& align, CanvasColour colour) {
    Canvas* c = drawState().canvas;
    if (!c) return;
    c->setTextColour(colour);
    if (align & AlignOpaque) {
        c->setTextBackground(true, drawStyle().ChartArea);
        // The flag must go before the switch, which knows plain codes only: 0x83 becomes 3,
        // AlignTopCentre. As align is a reference, the caller's variable changes too.
        align &= ~AlignOpaque;
    } else {
        c->setTextBackground(false, 0);
    }
    switch (align) {
    case AlignBaseLeft: c->setTextAlign(TextHAlign::Left, TextVAlign::Baseline); break;
    case AlignBaseRight: c->setTextAlign(TextHAlign::Right, TextVAlign::Baseline); break;
    case AlignBaseCentre: c->setTextAlign(TextHAlign::Centre, TextVAlign::Baseline); break;
    case AlignTopCentre: c->setTextAlign(TextHAlign::Centre, TextVAlign::Top); break;
    case AlignBottomCentre: c->setTextAlign(TextHAlign::Centre, TextVAlign::Bottom); break;
    case AlignTopRight: c->setTextAlign(TextHAlign::Right, TextVAlign::Top); break;
    // AlignTopLeft (5) has no case of its own and lands here with the unknown codes.
    default: c->setTextAlign(TextHAlign::Left, TextVAlign::Top); break;
    }
    c->textOut(x, y, text);
}

void DrawChartText(int32_t x, int32_t y, const QString& text, int&& align, CanvasColour colour) {
    // The named copy takes the change to align, so that a caller can pass a constant.
    int a = align;
    DrawChartText(x, y, text, a, colour);
}

void DrawLabelText(int32_t x, int32_t y, const QString& text) {
    Canvas* c = drawState().canvas;
    if (!c) return;
    const ChartStyle& s = drawStyle();
    c->setTextColour(s.LabelText);
    c->setTextBackground(true, s.LabelBackground);
    c->setTextAlign(TextHAlign::Centre, TextVAlign::Baseline);
    c->textOut(x, y, text);
}

void SetPrintArea(int32_t& width, int32_t& height, int32_t paneWidth, int32_t paneHeight,
                  const ChartStyle& s) {
    DrawState& d = drawState();
    const double margins = s.PrinterMargins;
    // Both margins come from the full page, before width and height shrink: 5 percent of 4000 x
    // 6000 gives 200 and 300, leaving 3600 x 5400.
    d.PrintMarginX = roundToLong(width * margins / 100.0);
    d.PrintMarginY = roundToLong(height * margins / 100.0);
    width -= 2 * d.PrintMarginX;
    height -= 2 * d.PrintMarginY;
    if (!s.RetainAspect) return;
    if (paneWidth == 0)
        throw VxError(ErrDivisionByZero, QStringLiteral("Division by zero"));
    // The largest area of the pane's shape that fits is kept. A pane of 800 x 600 has ratio 0.75:
    // in 3600 x 5400 the width decides and the height becomes 2700; in 5400 x 3600 the height of
    // 4050 would not fit, so the width becomes 4800.
    const float ratio = static_cast<float>(paneHeight) / static_cast<float>(paneWidth);
    if (static_cast<double>(width) * ratio <= height)
        height = roundToLong(static_cast<double>(width) * ratio);
    else
        width = roundToLong(height / static_cast<double>(ratio));
}

} // namespace vx
