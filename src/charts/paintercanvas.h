#pragma once
// PainterCanvas: the canvas over a QPainter, the base of the image and the
// printer canvases. Shapes are drawn without antialiasing, so that a colour
// drawn is the colour found on the pixels (flood fills are bounded by it).
// On pixels (an image) a line one unit wide sets the pixels of the
// platform's line rule, with no gap that a fill could slip through; on a
// page of another kind (a printer, a PDF file) pens are at least as wide as
// a pixel of the screen.

#include "charts/canvas.h"

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <memory>
#include <optional>

class QPaintDevice;

namespace vx {

class PainterCanvas : public Canvas {
public:
    // Paints on the device until the canvas goes; the device must outlive it.
    explicit PainterCanvas(QPaintDevice* device);
    // Paints through a painter that is already open on its device (a printer
    // page among others); the painter's own state comes back when the canvas
    // goes.
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    QPainter& painter() { return m_painter; }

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

protected:
    // The colour a canvas value is painted in; a mask maps colours to two.
    virtual QColor paintColour(CanvasColour colour) const;
    // Texts are drawn smoothed unless a mask turns that off.
    void setSmoothText(bool on);
    // Sets the painter's pen, brush and font again from the state, for a
    // canvas whose colour mapping changed.
    void reapply();
    // Whether the units are the device's pixels (an image drawn unscaled).
    bool drawsPixels() const { return m_pixels; }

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
        QPoint position;
    };
    const State& state() const { return m_state; }

private:
    // The pixels of a screen, per inch, for the widths of pens on a page
    // that is not drawn in pixels.
    static constexpr double ScreenDpi = 96;

    void begin();
    void applyPen();
    void applyBrush();
    void applyFont();
    void pixelLine(const QPoint& from, const QPoint& to);

    std::optional<QPainter> m_own; // when the canvas opened the painter itself
    QPainter& m_painter;
    bool m_smoothText = true;
    bool m_pixels = false;  // the device is pixels
    double m_penScale = 1;  // device units of a pen one unit wide
    State m_state;
    std::vector<State> m_saved;
};

// The font a canvas font is drawn in: the face (a sans-serif one when none
// is named) at the font's height in pixels.
QFont canvasQFont(const CanvasFont& font, bool smooth = true);
// Width and height of the text's cell in the font on the device, as the
// painter canvases measure it.
CanvasSize measureText(const QFont& font, const QPaintDevice* device, const QString& text);

} // namespace vx
