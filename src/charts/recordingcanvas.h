#pragma once
// RecordingCanvas: a canvas that draws nothing and keeps every call, in
// order, with the state it was made in. Tests read what a chart drew; the
// printer canvas keeps its page this way to build the masks of its fills.
//
// Texts are measured by a fixed rule, so that layouts are the same on every
// machine: a text is half its font height wide per character and one font
// height high, four fifths of it above the baseline.

#include "charts/canvas.h"

#include <QRect>
#include <QStringList>
#include <vector>

namespace vx {

struct CanvasOp {
    enum Kind {
        Save, Restore, Pen, Brush, Font, TextColour, TextBackground, TextAlign,
        MoveTo, LineTo, Rectangle, Ellipse, Polygon, Text, TextBox, FloodFill
    };
    Kind kind = Save;
    // Coordinates: MoveTo and LineTo (x, y) in a, b, with the line's start in
    // c, d for LineTo; Rectangle, Ellipse and TextBox (left, top, right,
    // bottom); Text and FloodFill (x, y). The pen width of Pen in a.
    int32_t a = 0, b = 0, c = 0, d = 0;
    std::vector<CanvasPoint> points; // Polygon
    QString text;                    // Text, TextBox
    int style = 0;                   // Pen: PenStyle; Brush: BrushStyle; TextBackground: opaque
    CanvasColour colour = 0;         // Pen, Brush, TextColour, TextBackground; FloodFill: border
    CanvasFont font;                 // Font; the current font of Text and TextBox
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    // The state a drawing call was made in: the pen's style, width and colour,
    // the brush's style and colour, the text colour and background.
    PenStyle penStyle = PenStyle::Null;
    int32_t penWidth = 0;
    CanvasColour penColour = 0;
    BrushStyle brushStyle = BrushStyle::Null;
    CanvasColour brushColour = 0;
    CanvasColour textColour = 0;
    bool textOpaque = false;
    CanvasColour textBack = 0;
};

class RecordingCanvas : public Canvas {
public:
    void save() override;
    void restore() override;
    void setPen(PenStyle style, int32_t width, CanvasColour colour) override;
    void setBrush(BrushStyle style, CanvasColour colour) override;
    void setFont(const CanvasFont& font) override;
    void setTextColour(CanvasColour colour) override;
    void setTextBackground(bool opaque, CanvasColour colour) override;
    void setTextAlign(TextHAlign h, TextVAlign v) override;
    void moveTo(int32_t x, int32_t y) override;
    void lineTo(int32_t x, int32_t y) override;
    void rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void polygon(const std::vector<CanvasPoint>& points) override;
    void textOut(int32_t x, int32_t y, const QString& text) override;
    CanvasSize textExtent(const QString& text) override;
    void drawTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const QString& text) override;
    void floodFill(int32_t x, int32_t y, CanvasColour border) override;

    const std::vector<CanvasOp>& ops() const { return m_ops; }
    const CanvasFont& currentFont() const { return m_state.font; }
    void clear();
    // The calls of one kind, in order.
    std::vector<CanvasOp> ops(CanvasOp::Kind kind) const;
    // The texts of every Text and TextBox call, in order.
    QStringList texts() const;
    // The box a recorded text (a Text call) covers by this canvas's measure,
    // from its reference point, alignment and font, turned by the font's
    // escapement about the reference point: its corners, and its bounds.
    static std::array<QPointF, 4> textCorners(const CanvasOp& op);
    static QRect textBox(const CanvasOp& op);
    // Makes the calls from position `from` on again on another canvas.
    void replay(Canvas& target, size_t from = 0) const;

private:
    struct State {
        PenStyle penStyle = PenStyle::Solid;
        int32_t penWidth = 1;
        CanvasColour penColour = 0;
        BrushStyle brushStyle = BrushStyle::Solid;
        CanvasColour brushColour = 0xFFFFFF;
        CanvasFont font;
        CanvasColour textColour = 0;
        bool textOpaque = false;
        CanvasColour textBack = 0xFFFFFF;
        TextHAlign hAlign = TextHAlign::Left;
        TextVAlign vAlign = TextVAlign::Top;
        CanvasPoint position;
    };
    CanvasOp& record(CanvasOp::Kind kind);

    State m_state;
    std::vector<State> m_saved;
    std::vector<CanvasOp> m_ops;
};

} // namespace vx
