/*
 * Turns canvas calls into metafile records, which a derived class writes through the record
 * functions. Setters change only m_state and the page kept in m_fills; a drawing call then runs
 * the sync functions, which compare m_state with m_written and write what differs just before the
 * shape's own record. Shapes and texts are drawn on the m_fills page too, since a later flood fill
 * reads its region from there. m_written must change together with the records, or later calls
 * would skip settings the player lacks.
 */
#include "charts/metafilecanvas.h"

#include "charts/paintercanvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>

namespace vx {

namespace {

CanvasPoint roundedPoint(double x, double y) {
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

// The polygon cut to the square -limit .. limit, one side after the other
// (Sutherland and Hodgman's clipping).
std::vector<CanvasPoint> clipPolygon(const std::vector<CanvasPoint>& points, int32_t limit) {
    // Doubles carry the cut points from side to side, so rounding happens only once, at the end.
    struct P {
        double x, y;
    };
    std::vector<P> poly;
    for (const CanvasPoint& p : points)
        poly.push_back({double(p.x), double(p.y)});
    const double l = limit;
    // Each side: inside when f(p) >= 0; f is linear along an edge.
    const std::array<std::function<double(const P&)>, 4> sides = {
        [l](const P& p) { return p.x + l; }, [l](const P& p) { return l - p.x; },
        [l](const P& p) { return p.y + l; }, [l](const P& p) { return l - p.y; }};
    for (const auto& f : sides) {
        std::vector<P> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const P& a = poly[i];
            // The modulo joins the last corner to the first, closing the polygon.
            const P& b = poly[(i + 1) % poly.size()];
            const double fa = f(a), fb = f(b);
            if (fa >= 0) out.push_back(a);
            if ((fa >= 0) != (fb >= 0)) {
                // The ends lie on different sides here, so fa - fb is never zero. With limit 100,
                // the edge (50,0) to (150,0) has fa 50 and fb -50 at the right side, giving t 0.5
                // and the point (100,0).
                const double t = fa / (fa - fb);
                out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
            }
        }
        // The next side cuts what this one left; a polygon wholly beyond one side ends empty.
        poly = std::move(out);
    }
    std::vector<CanvasPoint> result;
    for (const P& p : poly)
        result.push_back(roundedPoint(p.x, p.y));
    return result;
}

} // namespace

MetafileCanvas::MetafileCanvas(int32_t width, int32_t height)
    : m_probe(1, 1, QImage::Format_RGB32), m_fills(width, height) {}

// ---------------------------------------------------------------- state

void MetafileCanvas::save() {
    // Both stacks are pushed and popped together, so the fill page stays in step with m_state.
    // m_written is not saved, because the player's state does not go back on a restore.
    m_fills.page().save();
    m_saved.push_back(m_state);
}

void MetafileCanvas::restore() {
    m_fills.page().restore();
    // A restore without a save keeps the current state.
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

// A pen that is changed and set back before the next shape costs no record.
void MetafileCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    m_fills.page().setPen(style, width, colour);
    m_state.pen = Pen{style, width, colour};
}

void MetafileCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    m_fills.page().setBrush(style, colour);
    m_state.brush = Brush{style, colour};
}

void MetafileCanvas::setFont(const CanvasFont& font) {
    m_fills.page().setFont(font);
    m_state.font = font;
}

void MetafileCanvas::setTextColour(CanvasColour colour) {
    m_fills.page().setTextColour(colour);
    m_state.textColour = colour;
}

void MetafileCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    m_fills.page().setTextBackground(opaque, colour);
    m_state.textOpaque = opaque;
    m_state.textBack = colour;
}

void MetafileCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    m_fills.page().setTextAlign(h, v);
    m_state.hAlign = h;
    m_state.vAlign = v;
}

void MetafileCanvas::moveTo(int32_t x, int32_t y) {
    m_fills.page().moveTo(x, y);
    m_state.position = {x, y};
}

// ---------------------------------------------------------------- objects

int MetafileCanvas::takeSlot() {
    // The table grows only when no slot is free, so its size is the highest number of objects held
    // at once.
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
    // The old slot is still taken here, so the new one differs. With a pen in 0 and a brush in 1,
    // a second pen goes to 2 and frees 0, which a third pen then takes.
    const int fresh = takeSlot();
    create(fresh);
    recordSelect(fresh);
    if (slot >= 0) {
        recordDelete(slot);
        freeSlot(slot);
    }
    slot = fresh;
}

MetafileCanvas::Pen MetafileCanvas::drawnPen() const {
    Pen pen = m_state.pen;
    if (pen.style == PenStyle::Null) return pen;
    const double width = std::max(1, pen.width) * screenPixel();
    // The small subtraction keeps a product a hair above a whole number from being rounded up a
    // unit. With a screen pixel of 2.5 units, a pen of width 2 becomes 5; widths below 1 count as
    // 1.
    pen.width = std::max(pen.width, static_cast<int32_t>(std::ceil(width - 1e-6)));
    return pen;
}

void MetafileCanvas::syncPen() {
    const Pen pen = drawnPen();
    // The default pens in m_state and m_written are equal, so without the slot test a first shape
    // could be drawn with the player's stock pen.
    if (m_written.penSlot >= 0 && pen == m_written.pen) return;
    replaceObject(m_written.penSlot, [&](int slot) { recordCreatePen(slot, pen); });
    m_written.pen = pen;
}

void MetafileCanvas::syncBrush() {
    if (m_written.brushSlot >= 0 && m_state.brush == m_written.brush) return;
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
    // The background colour is written only for opaque text; until then m_written keeps the colour
    // the player really has.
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
    // The two alignments use separate bits: centre 6 with baseline 24 gives 30.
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

// ---------------------------------------------------------------- drawing

void MetafileCanvas::lineTo(int32_t x, int32_t y) {
    m_fills.page().lineTo(x, y);
    const CanvasPoint from = m_state.position;
    // The position moves to the unclipped end even if nothing is recorded, so the next line keeps
    // its true direction.
    m_state.position = {x, y};
    const int32_t limit = coordinateLimit();
    const auto inside = [limit](const CanvasPoint& p) {
        // Widened to 64 bits, as the absolute value of the lowest int32_t does not fit in 32.
        return std::abs(int64_t(p.x)) <= limit && std::abs(int64_t(p.y)) <= limit;
    };
    CanvasPoint a = from, b = m_state.position;
    if (!inside(a) || !inside(b)) {
        double x0 = from.x, y0 = from.y, x1 = x, y1 = y;
        if (!clipSegment(x0, y0, x1, y1, -limit, -limit, limit, limit)) return;
        a = roundedPoint(x0, y0);
        b = roundedPoint(x1, y1);
    }
    syncPen();
    // A line that starts where the last recorded one ended needs no move record.
    if (!(a == m_written.position)) {
        recordMoveTo(a.x, a.y);
        m_written.position = a;
    }
    recordLineTo(b.x, b.y);
    m_written.position = b;
}

void MetafileCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_fills.page().rectangle(left, top, right, bottom);
    syncPen();
    syncBrush();
    recordRectangle(left, top, right, bottom);
}

void MetafileCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    m_fills.page().ellipse(left, top, right, bottom);
    syncPen();
    syncBrush();
    recordEllipse(left, top, right, bottom);
}

void MetafileCanvas::polygon(const std::vector<CanvasPoint>& points) {
    m_fills.page().polygon(points);
    const int32_t limit = coordinateLimit();
    const bool inside = std::all_of(points.begin(), points.end(), [limit](const CanvasPoint& p) {
        return std::abs(int64_t(p.x)) <= limit && std::abs(int64_t(p.y)) <= limit;
    });
    const std::vector<CanvasPoint> shape = inside ? points : clipPolygon(points, limit);
    // Catches both an empty input and a polygon clipped away, before any pen or brush is written
    // for it.
    if (shape.empty()) return;
    syncPen();
    syncBrush();
    recordPolygon(shape);
}

void MetafileCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    if (m_state.brush.style == BrushStyle::Null) return;
    if (m_fills.fill(x, y, border).empty()) return;
    // The fill goes under the border round it, so that a reader that draws
    // a line a little apart from the mask's pixels shows no background
    // beside it once the border is drawn again over the fills.
    const std::vector<FillBlock> blocks = fillBlocks(m_fills.lastFillWithEdges());
    // The region is painted as it is, without the pen's outline.
    const Pen pen = m_state.pen;
    // The Null pen stands in m_state only while syncPen looks at it. It stays selected in the
    // player, so the next outlined shape finds a difference and writes its own pen.
    m_state.pen = Pen{PenStyle::Null, 1, 0};
    syncPen();
    syncBrush();
    recordBlocks(blocks);
    m_state.pen = pen;
}

QFont MetafileCanvas::measuringFont() const {
    return canvasQFont(m_state.font);
}

void MetafileCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    m_fills.page().textOut(x, y, text);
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
        // Rounding the running total spreads the error: three characters of 4.4 end at 4, 9 and
        // 13, so they advance 4, 5 and 4, where rounding each alone would sum to 12.
        const auto end = static_cast<int32_t>(std::lround(total));
        advances.push_back(end - placed);
        placed = end;
    }
    recordText(x, y, text, advances);
}

CanvasSize MetafileCanvas::textExtent(const QString& text) {
    // Uses the font of m_state, so a text can be measured before any font record is written.
    return measureText(measuringFont(), &m_probe, text);
}

} // namespace vx
