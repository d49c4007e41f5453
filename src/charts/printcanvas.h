#pragma once
// PrintCanvas: the canvas on a device whose pixels cannot be read back (the
// printer). It keeps the calls of its page; a flood fill draws them again
// into a mask image of the device's size, in which the border colour is
// white and every other colour black, finds the region there and paints the
// region's spans on the device with the brush. The mask is kept and brought
// up to date while the fills use one border colour.

#include "charts/paintercanvas.h"
#include "charts/recordingcanvas.h"

#include <QImage>
#include <memory>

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
    class Mask;

    RecordingCanvas m_page;
    int32_t m_width;
    int32_t m_height;
    // The mask of the last fill and the calls it holds, kept while later
    // fills use the same border colour.
    QImage m_maskImage;
    std::unique_ptr<Mask> m_mask;
    CanvasColour m_maskBorder = 0;
    size_t m_maskCalls = 0;
};

} // namespace vx
