#include "charts/paintercanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPen>
#include <QPolygon>
#include <cmath>

namespace vx {

namespace {

QColor fromBgr(CanvasColour c) {
    const auto v = static_cast<uint32_t>(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// The box of a shape: columns left .. right - 1, rows top .. bottom - 1. With
// an outline, QPainter paints one column and row beyond the rectangle given.
QRect shapeBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRect(left, top, std::max(0, right - left - 1), std::max(0, bottom - top - 1));
}

} // namespace

PainterCanvas::PainterCanvas(QPaintDevice* device)
    : m_own(std::in_place, device), m_painter(*m_own) {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    reapply();
}

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    reapply();
}

void PainterCanvas::reapply() {
    applyPen();
    applyBrush();
    applyFont();
}

void PainterCanvas::setSmoothText(bool on) {
    m_smoothText = on;
    m_painter.setRenderHint(QPainter::TextAntialiasing, on);
    applyFont();
}

PainterCanvas::~PainterCanvas() {
    if (!m_own)
        m_painter.restore();
    else if (m_painter.isActive())
        m_painter.end();
}

QColor PainterCanvas::paintColour(CanvasColour colour) const {
    return fromBgr(colour);
}

void PainterCanvas::save() {
    m_saved.push_back(m_state);
}

void PainterCanvas::restore() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
    reapply();
}

void PainterCanvas::applyPen() {
    if (m_state.penStyle == PenStyle::Null) {
        m_painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(paintColour(m_state.penColour));
    pen.setWidth(std::max(1, m_state.penWidth));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_state.penStyle == PenStyle::Dash) pen.setDashPattern({18.0, 6.0});
    m_painter.setPen(pen);
}

void PainterCanvas::applyBrush() {
    if (m_state.brushStyle == BrushStyle::Null)
        m_painter.setBrush(Qt::NoBrush);
    else
        m_painter.setBrush(paintColour(m_state.brushColour));
}

QFont canvasQFont(const CanvasFont& f, bool smooth) {
    QFont font(f.face.isEmpty() ? QStringLiteral("Sans Serif") : f.face);
    font.setPixelSize(std::max(1, f.height));
    font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(f.italic);
    font.setStyleStrategy(smooth ? QFont::PreferDefault : QFont::NoAntialias);
    return font;
}

CanvasSize measureText(const QFont& font, const QPaintDevice* device, const QString& text) {
    const QFontMetricsF fm(font, device);
    return {static_cast<int32_t>(std::ceil(fm.horizontalAdvance(text))),
            static_cast<int32_t>(std::ceil(fm.ascent() + fm.descent())),
            static_cast<int32_t>(std::ceil(fm.ascent()))};
}

void PainterCanvas::applyFont() {
    m_painter.setFont(canvasQFont(m_state.font, m_smoothText));
}

void PainterCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    m_state.penStyle = style;
    m_state.penWidth = width;
    m_state.penColour = colour;
    applyPen();
}

void PainterCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    m_state.brushStyle = style;
    m_state.brushColour = colour;
    applyBrush();
}

void PainterCanvas::setFont(const CanvasFont& font) {
    m_state.font = font;
    applyFont();
}

void PainterCanvas::setTextColour(CanvasColour colour) {
    m_state.textColour = colour;
}

void PainterCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    m_state.textOpaque = opaque;
    m_state.textBack = colour;
}

void PainterCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    m_state.hAlign = h;
    m_state.vAlign = v;
}

void PainterCanvas::moveTo(int32_t x, int32_t y) {
    m_state.position = QPoint(x, y);
}

void PainterCanvas::lineTo(int32_t x, int32_t y) {
    const QPoint to(x, y);
    if (m_state.penStyle != PenStyle::Null) m_painter.drawLine(m_state.position, to);
    m_state.position = to;
}

void PainterCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_painter.drawRect(shapeBox(left, top, right, bottom));
}

void PainterCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_painter.drawEllipse(shapeBox(left, top, right, bottom));
}

void PainterCanvas::polygon(const std::vector<CanvasPoint>& points) {
    if (points.empty()) return;
    QPolygon poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& p : points)
        poly << QPoint(p.x, p.y);
    m_painter.drawPolygon(poly, Qt::OddEvenFill);
}

void PainterCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    if (text.isEmpty()) return;
    const QFontMetricsF fm(m_painter.font(), m_painter.device());
    const qreal width = fm.horizontalAdvance(text);
    qreal dx = 0;
    if (m_state.hAlign == TextHAlign::Centre) dx = -width / 2;
    if (m_state.hAlign == TextHAlign::Right) dx = -width;
    qreal dy = 0;
    if (m_state.vAlign == TextVAlign::Top) dy = fm.ascent();
    if (m_state.vAlign == TextVAlign::Bottom) dy = -fm.descent();

    m_painter.save();
    m_painter.translate(x, y);
    if (m_state.font.escapement != 0) m_painter.rotate(-m_state.font.escapement / 10.0);
    if (m_state.textOpaque)
        m_painter.fillRect(QRectF(dx, dy - fm.ascent(), width, fm.ascent() + fm.descent()),
                           paintColour(m_state.textBack));
    m_painter.setPen(paintColour(m_state.textColour));
    m_painter.drawText(QPointF(dx, dy), text);
    m_painter.restore();
}

CanvasSize PainterCanvas::textExtent(const QString& text) {
    return measureText(m_painter.font(), m_painter.device(), text);
}

} // namespace vx
