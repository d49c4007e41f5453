#include "charts/metafilecanvas.h"

#include "charts/paintercanvas.h"

#include <QFontMetricsF>
#include <cmath>

namespace vx {

MetafileCanvas::MetafileCanvas() : m_probe(1, 1, QImage::Format_RGB32) {}

// ---------------------------------------------------------------- state

void MetafileCanvas::save() {
    m_saved.push_back(m_state);
}

void MetafileCanvas::restore() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void MetafileCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    m_state.pen = Pen{style, width, colour};
}

void MetafileCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    m_state.brush = Brush{style, colour};
}

void MetafileCanvas::setFont(const CanvasFont& font) {
    m_state.font = font;
}

void MetafileCanvas::setTextColour(CanvasColour colour) {
    m_state.textColour = colour;
}

void MetafileCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    m_state.textOpaque = opaque;
    m_state.textBack = colour;
}

void MetafileCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    m_state.hAlign = h;
    m_state.vAlign = v;
}

void MetafileCanvas::moveTo(int32_t x, int32_t y) {
    m_state.position = {x, y};
}

// ---------------------------------------------------------------- objects

int MetafileCanvas::takeSlot() {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (!m_slots[i]) {
            m_slots[i] = true;
            return static_cast<int>(i);
        }
    m_slots.push_back(true);
    return static_cast<int>(m_slots.size()) - 1;
}

void MetafileCanvas::freeSlot(int slot) {
    if (slot >= 0) m_slots[static_cast<size_t>(slot)] = false;
}

// A new object is selected before the one it replaces is deleted: GDI never
// deletes an object that is still selected.
void MetafileCanvas::replaceObject(int& slot, const std::function<void(int)>& create) {
    const int fresh = takeSlot();
    create(fresh);
    recordSelect(fresh);
    if (slot >= 0) {
        recordDelete(slot);
        freeSlot(slot);
    }
    slot = fresh;
}

void MetafileCanvas::syncPen() {
    if (m_state.pen == m_written.pen) return;
    replaceObject(m_written.penSlot, [&](int slot) { recordCreatePen(slot, m_state.pen); });
    m_written.pen = m_state.pen;
}

void MetafileCanvas::syncBrush() {
    if (m_state.brush == m_written.brush) return;
    replaceObject(m_written.brushSlot, [&](int slot) { recordCreateBrush(slot, m_state.brush); });
    m_written.brush = m_state.brush;
}

void MetafileCanvas::syncText() {
    if (m_written.fontSlot < 0 || !(m_state.font == m_written.font)) {
        replaceObject(m_written.fontSlot, [&](int slot) { recordCreateFont(slot, m_state.font); });
        m_written.font = m_state.font;
    }
    if (m_state.textColour != m_written.textColour) {
        recordTextColour(m_state.textColour);
        m_written.textColour = m_state.textColour;
    }
    const uint16_t mode = m_state.textOpaque ? gdi::Opaque : gdi::Transparent;
    if (mode != m_written.bkMode) {
        recordBkMode(mode);
        m_written.bkMode = mode;
    }
    if (m_state.textOpaque && m_state.textBack != m_written.bkColour) {
        recordBkColour(m_state.textBack);
        m_written.bkColour = m_state.textBack;
    }
    uint16_t align = 0;
    switch (m_state.hAlign) {
    case TextHAlign::Left: align = gdi::TaLeft; break;
    case TextHAlign::Centre: align = gdi::TaCenter; break;
    case TextHAlign::Right: align = gdi::TaRight; break;
    }
    switch (m_state.vAlign) {
    case TextVAlign::Top: align |= gdi::TaTop; break;
    case TextVAlign::Baseline: align |= gdi::TaBaseline; break;
    case TextVAlign::Bottom: align |= gdi::TaBottom; break;
    }
    if (align != m_written.align) {
        recordTextAlign(align);
        m_written.align = align;
    }
}

void MetafileCanvas::syncPosition() {
    if (m_state.position == m_written.position) return;
    recordMoveTo(m_state.position.x, m_state.position.y);
    m_written.position = m_state.position;
}

// ---------------------------------------------------------------- drawing

void MetafileCanvas::lineTo(int32_t x, int32_t y) {
    syncPen();
    syncPosition();
    recordLineTo(x, y);
    m_state.position = m_written.position = {x, y};
}

void MetafileCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    syncPen();
    syncBrush();
    recordRectangle(left, top, right, bottom);
}

void MetafileCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    syncPen();
    syncBrush();
    recordEllipse(left, top, right, bottom);
}

void MetafileCanvas::polygon(const std::vector<CanvasPoint>& points) {
    if (points.empty()) return;
    syncPen();
    syncBrush();
    recordPolygon(points);
}

void MetafileCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    if (m_state.brush.style == BrushStyle::Null) return;
    syncBrush();
    recordFloodFill(x, y, border);
}

QFont MetafileCanvas::measuringFont() const {
    return canvasQFont(m_state.font);
}

void MetafileCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    if (text.isEmpty()) return;
    syncText();
    // Each character's advance, rounded so that their sum stays on the
    // measured width of the whole text.
    const QFontMetricsF fm(measuringFont(), &m_probe);
    std::vector<int32_t> advances;
    advances.reserve(static_cast<size_t>(text.size()));
    qreal total = 0;
    int32_t placed = 0;
    for (const QChar c : text) {
        total += fm.horizontalAdvance(c);
        const auto end = static_cast<int32_t>(std::lround(total));
        advances.push_back(end - placed);
        placed = end;
    }
    recordText(x, y, text, advances);
}

CanvasSize MetafileCanvas::textExtent(const QString& text) {
    return measureText(measuringFont(), &m_probe, text);
}

} // namespace vx
