/*
 * Turns drawing calls into a list of ops that can be read back, measured or made again on another
 * canvas. A setter changes m_state and then appends an op; a drawing call appends an op that
 * carries a copy of that state, so a reader knows the pen, brush and font in force without walking
 * back through the list. Save and restore keep whole copies of the state on a stack, the position
 * included. A replay relies on the setting ops rather than on the state copied into drawing ops,
 * so the order of the list matters.
 */
#include "charts/recordingcanvas.h"

#include "platform/numtext.h"

#include <algorithm>
#include <cmath>

namespace vx {

// The reference points into m_ops and holds until the next op is appended, since growth may move
// the list. Setters change m_state before they call this, so a Pen op already carries its own new
// pen in the copied fields.
CanvasOp& RecordingCanvas::record(CanvasOp::Kind kind) {
    CanvasOp& op = m_ops.emplace_back();
    op.kind = kind;
    op.font = m_state.font;
    op.hAlign = m_state.hAlign;
    op.vAlign = m_state.vAlign;
    op.penStyle = m_state.penStyle;
    op.penWidth = m_state.penWidth;
    op.penColour = m_state.penColour;
    op.brushStyle = m_state.brushStyle;
    op.brushColour = m_state.brushColour;
    op.textColour = m_state.textColour;
    op.textOpaque = m_state.textOpaque;
    op.textBack = m_state.textBack;
    return op;
}

void RecordingCanvas::save() {
    m_saved.push_back(m_state);
    record(CanvasOp::Save);
}

void RecordingCanvas::restore() {
    // A restore with nothing saved leaves the state as it is but is still recorded, so a replay
    // makes the same calls.
    if (!m_saved.empty()) {
        m_state = m_saved.back();
        m_saved.pop_back();
    }
    record(CanvasOp::Restore);
}

void RecordingCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    m_state.penStyle = style;
    m_state.penWidth = width;
    m_state.penColour = colour;
    CanvasOp& op = record(CanvasOp::Pen);
    op.style = static_cast<int>(style);
    op.a = width;
    op.colour = colour;
}

void RecordingCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    m_state.brushStyle = style;
    m_state.brushColour = colour;
    CanvasOp& op = record(CanvasOp::Brush);
    op.style = static_cast<int>(style);
    op.colour = colour;
}

void RecordingCanvas::setFont(const CanvasFont& font) {
    m_state.font = font;
    // A font set again before anything is drawn records as the last one
    // set: a layout that measures its texts in turn in several fonts sets
    // one for each measure, millions of times in a chart that tries many
    // ways, and none of those fonts draws anything.
    if (!m_ops.empty() && m_ops.back().kind == CanvasOp::Font) {
        // The rest of the op's copied state is still right: had another setter run since, its op
        // would be the last one.
        m_ops.back().font = font;
        return;
    }
    record(CanvasOp::Font);
}

void RecordingCanvas::setTextColour(CanvasColour colour) {
    m_state.textColour = colour;
    record(CanvasOp::TextColour).colour = colour;
}

void RecordingCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    m_state.textOpaque = opaque;
    m_state.textBack = colour;
    CanvasOp& op = record(CanvasOp::TextBackground);
    op.style = opaque ? 1 : 0;
    op.colour = colour;
}

void RecordingCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    m_state.hAlign = h;
    m_state.vAlign = v;
    // This op has no fields of its own to fill: the new alignment is in the copied state, and
    // replay reads it from there.
    record(CanvasOp::TextAlign);
}

void RecordingCanvas::moveTo(int32_t x, int32_t y) {
    m_state.position = {x, y};
    CanvasOp& op = record(CanvasOp::MoveTo);
    op.a = x;
    op.b = y;
}

void RecordingCanvas::lineTo(int32_t x, int32_t y) {
    CanvasOp& op = record(CanvasOp::LineTo);
    op.a = x;
    op.b = y;
    // The start must be read before the position moves on. After moveTo(10, 20) and lineTo(30, 40)
    // the op holds 30, 40, 10, 20, and the next line starts at 30, 40.
    op.c = m_state.position.x;
    op.d = m_state.position.y;
    m_state.position = {x, y};
}

void RecordingCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CanvasOp& op = record(CanvasOp::Rectangle);
    op.a = left;
    op.b = top;
    op.c = right;
    op.d = bottom;
}

void RecordingCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    CanvasOp& op = record(CanvasOp::Ellipse);
    op.a = left;
    op.b = top;
    op.c = right;
    op.d = bottom;
}

void RecordingCanvas::polygon(const std::vector<CanvasPoint>& points) {
    record(CanvasOp::Polygon).points = points;
}

void RecordingCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    CanvasOp& op = record(CanvasOp::Text);
    op.a = x;
    op.b = y;
    op.text = text;
}

CanvasSize RecordingCanvas::textExtent(const QString& text) {
    // A height below 1 counts as 1. At height 15, three characters give 0.5 * 15 * 3 = 22.5,
    // rounded to 23, with 15 * 4 / 5 = 12 above the baseline.
    const int32_t h = std::max(1, m_state.font.height);
    return {static_cast<int32_t>(std::lround(0.5 * h * static_cast<double>(text.size()))), h,
            h * 4 / 5};
}

void RecordingCanvas::drawTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  const QString& text) {
    CanvasOp& op = record(CanvasOp::TextBox);
    op.a = left;
    op.b = top;
    op.c = right;
    op.d = bottom;
    op.text = text;
}

void RecordingCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    CanvasOp& op = record(CanvasOp::FloodFill);
    op.a = x;
    op.b = y;
    // The colour is the border to stop at; the brush to fill with is in the op's copied state.
    op.colour = border;
}

void RecordingCanvas::clear() {
    // The state and the saved stack stay, so later ops still carry the pen and font set before,
    // though a replay of the new list does not set them.
    m_ops.clear();
}

std::vector<CanvasOp> RecordingCanvas::ops(CanvasOp::Kind kind) const {
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : m_ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

namespace {

// The text's box about its reference point, before any turn: its start and
// top from that point, its width and height.
struct TextExtentAt {
    double left, top;
    int32_t width, height;
};

// Must follow the same rule as textExtent, or the boxes would not match what a layout measured.
TextExtentAt recordedExtent(const CanvasOp& op) {
    const int32_t h = std::max(1, op.font.height);
    const auto w = static_cast<int32_t>(std::lround(0.5 * h * static_cast<double>(op.text.size())));
    double left = 0;
    // A centred text 22 wide starts at -11, a right-aligned one at -22. At height 15 the top is
    // -12 for Baseline and -15 for Bottom.
    if (op.hAlign == TextHAlign::Centre) left = -num::roundHalfEven(w / 2.0);
    if (op.hAlign == TextHAlign::Right) left = -w;
    double top = 0;
    if (op.vAlign == TextVAlign::Baseline) top = -(h * 4 / 5);
    if (op.vAlign == TextVAlign::Bottom) top = -h;
    return {left, top, w, h};
}

} // namespace

std::array<QPointF, 4> RecordingCanvas::textCorners(const CanvasOp& op) {
    const TextExtentAt e = recordedExtent(op);
    return turnedCorners(op.a, op.b, e.left, e.top, e.width, e.height, op.font.escapement);
}

QRect RecordingCanvas::textBox(const CanvasOp& op) {
    const TextExtentAt e = recordedExtent(op);
    return turnedBounds(op.a, op.b, e.left, e.top, e.width, e.height, op.font.escapement);
}

QStringList RecordingCanvas::texts() const {
    QStringList out;
    for (const CanvasOp& op : m_ops)
        if (op.kind == CanvasOp::Text || op.kind == CanvasOp::TextBox) out << op.text;
    return out;
}

// Starting after 0 leaves out the settings made earlier, so the target must already hold them. The
// target cannot be this canvas: its calls would grow m_ops while op refers into it.
void RecordingCanvas::replay(Canvas& target, size_t from) const {
    for (size_t i = from; i < m_ops.size(); ++i) {
        const CanvasOp& op = m_ops[i];
        // There is no default case, so a kind added to the enum without a case here would drop out
        // of replays silently.
        switch (op.kind) {
        case CanvasOp::Save: target.save(); break;
        case CanvasOp::Restore: target.restore(); break;
        case CanvasOp::Pen: target.setPen(static_cast<PenStyle>(op.style), op.a, op.colour); break;
        case CanvasOp::Brush: target.setBrush(static_cast<BrushStyle>(op.style), op.colour); break;
        case CanvasOp::Font: target.setFont(op.font); break;
        case CanvasOp::TextColour: target.setTextColour(op.colour); break;
        case CanvasOp::TextBackground: target.setTextBackground(op.style != 0, op.colour); break;
        case CanvasOp::TextAlign: target.setTextAlign(op.hAlign, op.vAlign); break;
        case CanvasOp::MoveTo: target.moveTo(op.a, op.b); break;
        // The recorded start in c and d is not passed on; the target draws from its own position,
        // which the replayed moves and lines keep in step.
        case CanvasOp::LineTo: target.lineTo(op.a, op.b); break;
        case CanvasOp::Rectangle: target.rectangle(op.a, op.b, op.c, op.d); break;
        case CanvasOp::Ellipse: target.ellipse(op.a, op.b, op.c, op.d); break;
        case CanvasOp::Polygon: target.polygon(op.points); break;
        case CanvasOp::Text: target.textOut(op.a, op.b, op.text); break;
        case CanvasOp::TextBox: target.drawTextBox(op.a, op.b, op.c, op.d, op.text); break;
        case CanvasOp::FloodFill: target.floodFill(op.a, op.b, op.colour); break;
        }
    }
}

} // namespace vx
