#pragma once
// PrintCanvas: the canvas on a device whose pixels cannot be read back (the
// printer). It keeps the calls of its page in a fill mask, which finds the
// region of a flood fill; the region, with the border pixels round it, is
// painted on the device with the brush, as one shape of blocks of rows. (On an image it
// paints the region alone, as the image canvas does.)

#include "charts/floodfill.h"
#include "charts/paintercanvas.h"

namespace vx {

class PrintCanvas : public PainterCanvas {
public:
    // Paints on the device until the canvas goes; the device must outlive it.
    explicit PrintCanvas(QPaintDevice* device);
    // Paints through a painter already open on a device of width x height
    // canvas units (a page of a printed document).
    PrintCanvas(QPainter& painter, int32_t width, int32_t height);
    ~PrintCanvas() override;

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
    void floodFill(int32_t x, int32_t y, CanvasColour border) override;

private:
    Canvas& page() { return m_fills.page(); }

    FillMask m_fills;
};

} // namespace vx
