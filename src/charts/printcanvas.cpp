#include "charts/printcanvas.h"

#include <QPaintDevice>
#include <QPainterPath>

namespace vx {

PrintCanvas::PrintCanvas(QPaintDevice* device)
    : PainterCanvas(device), m_fills(device->width(), device->height()) {}

PrintCanvas::PrintCanvas(QPainter& painter, int32_t width, int32_t height)
    : PainterCanvas(painter), m_fills(width, height) {}

PrintCanvas::~PrintCanvas() = default;

void PrintCanvas::save() {
    PainterCanvas::save();
    page().save();
}

void PrintCanvas::restore() {
    PainterCanvas::restore();
    page().restore();
}

void PrintCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    PainterCanvas::setPen(style, width, colour);
    page().setPen(style, width, colour);
}

void PrintCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    PainterCanvas::setBrush(style, colour);
    page().setBrush(style, colour);
}

void PrintCanvas::setFont(const CanvasFont& font) {
    PainterCanvas::setFont(font);
    page().setFont(font);
}

void PrintCanvas::setTextColour(CanvasColour colour) {
    PainterCanvas::setTextColour(colour);
    page().setTextColour(colour);
}

void PrintCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    PainterCanvas::setTextBackground(opaque, colour);
    page().setTextBackground(opaque, colour);
}

void PrintCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    PainterCanvas::setTextAlign(h, v);
    page().setTextAlign(h, v);
}

void PrintCanvas::moveTo(int32_t x, int32_t y) {
    PainterCanvas::moveTo(x, y);
    page().moveTo(x, y);
}

void PrintCanvas::lineTo(int32_t x, int32_t y) {
    PainterCanvas::lineTo(x, y);
    page().lineTo(x, y);
}

void PrintCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    PainterCanvas::rectangle(left, top, right, bottom);
    page().rectangle(left, top, right, bottom);
}

void PrintCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    PainterCanvas::ellipse(left, top, right, bottom);
    page().ellipse(left, top, right, bottom);
}

void PrintCanvas::polygon(const std::vector<CanvasPoint>& points) {
    PainterCanvas::polygon(points);
    page().polygon(points);
}

void PrintCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    PainterCanvas::textOut(x, y, text);
    page().textOut(x, y, text);
}

void PrintCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    if (state().brushStyle == BrushStyle::Null) return;
    const std::vector<FillSpan>& region = m_fills.fill(x, y, border);
    if (region.empty()) return;
    // On paper the fill goes under the border round it, which is drawn
    // again over the fills; on pixels it is painted exactly as on an image.
    const std::vector<FillBlock> blocks =
        fillBlocks(drawsPixels() ? region : m_fills.lastFillWithEdges());
    // The region as one shape: a reader smooths the edges of each shape it
    // fills, so pieces sent apart (even as one call: the paint engine passes
    // rectangles on 256 at a time) show the paper through their joins.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const FillBlock& b : blocks)
        path.addRect(b.left, b.top, b.right - b.left, b.bottom - b.top);
    QPainter& p = painter();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(paintColour(state().brushColour));
    p.drawPath(path);
    p.restore();
}

} // namespace vx
