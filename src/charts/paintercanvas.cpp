#include "charts/paintercanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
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
    begin();
}

PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter) {
    m_painter.save();
    begin();
}

void PainterCanvas::begin() {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Units are pixels on an image drawn unscaled (an image of more pixels
    // than units scales whole pixels, which keeps lines closed).
    const QPaintEngine* engine = m_painter.paintEngine();
    const QTransform& t = m_painter.worldTransform();
    m_pixels = engine && engine->type() == QPaintEngine::Raster &&
               t.type() <= QTransform::TxTranslate;
    // A unit of a page that is not pixels (a printer's dot) is far thinner
    // than a pixel of the screen: its pens are made at least as wide as the
    // screen's pixels at the page's own size, so that every reader shows
    // them.
    const QPaintDevice* device = m_painter.device();
    const double scale = std::hypot(t.m11(), t.m12());
    if (!m_pixels && device && scale > 0)
        m_penScale = std::max(1.0, device->logicalDpiX() / scale / ScreenDpi);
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
    pen.setWidthF(std::max(1, m_state.penWidth) * m_penScale);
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
    // The painter holds the state's font already (each change of it goes
    // through applyFont): the same font again changes nothing, and making
    // its QFont anew is a cost that measuring names pays at each text.
    if (font == m_state.font) return;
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
    if (m_state.penStyle == PenStyle::Solid && m_state.penWidth <= 1 && m_pixels)
        pixelLine(m_state.position, to);
    else if (m_state.penStyle != PenStyle::Null)
        m_painter.drawLine(m_state.position, to);
    m_state.position = to;
}

// The pixels from `from` up to, not including, `to`, one a step along the
// longer way, the other way rounded to the nearest pixel: consecutive
// pixels touch at least at a corner, so no fill bounded by the line slips
// through it, and a line going on from `to` joins it the same way. They are
// painted in runs (a row or a column of pixels each).
void PainterCanvas::pixelLine(const QPoint& from, const QPoint& to) {
    const int64_t dx = int64_t(to.x()) - from.x(), dy = int64_t(to.y()) - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int64_t steps = alongX ? std::abs(dx) : std::abs(dy);
    if (steps == 0) return;
    const int64_t across = alongX ? dy : dx;
    const int64_t sign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const QColor colour = paintColour(m_state.penColour);
    // The offset across at step i, rounded (halves away from the start).
    const auto offset = [&](int64_t i) {
        const int64_t n = 2 * i * std::abs(across) + steps;
        return (across < 0 ? -1 : 1) * (n / (2 * steps));
    };
    int64_t runStart = 0;
    int64_t runOffset = offset(0);
    const auto paintRun = [&](int64_t end) {
        // Steps runStart .. end - 1, all at runOffset.
        const int64_t a = sign > 0 ? runStart : -(end - 1);
        const auto length = static_cast<int>(end - runStart);
        if (alongX)
            m_painter.fillRect(QRect(static_cast<int>(from.x() + a),
                                     static_cast<int>(from.y() + runOffset), length, 1),
                               colour);
        else
            m_painter.fillRect(QRect(static_cast<int>(from.x() + runOffset),
                                     static_cast<int>(from.y() + a), 1, length),
                               colour);
    };
    for (int64_t i = 1; i < steps; ++i) {
        const int64_t o = offset(i);
        if (o == runOffset) continue;
        paintRun(i);
        runStart = i;
        runOffset = o;
    }
    paintRun(steps);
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
