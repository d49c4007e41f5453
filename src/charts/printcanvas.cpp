#include "charts/printcanvas.h"

#include "charts/floodfill.h"

#include <QPaintDevice>

namespace vx {

// The mask: the page drawn in two colours, white where the border colour is.
class PrintCanvas::Mask : public PainterCanvas {
public:
    Mask(QImage& image, CanvasColour border) : PainterCanvas(&image), m_image(image), m_border(border) {
        setSmoothText(false);
        reapply();
    }

    // The region of a fill: around the seed, up to the white pixels.
    std::vector<FillSpan> fill(int32_t x, int32_t y) {
        return floodFillSpans(m_image.width(), m_image.height(), x, y, [this](int32_t px, int32_t py) {
            return m_image.constScanLine(py)[px] != 0;
        });
    }

    // The page holds no fills, only their spans.
    void floodFill(int32_t, int32_t, CanvasColour) override {}

protected:
    QColor paintColour(CanvasColour colour) const override {
        return colour == m_border ? Qt::white : Qt::black;
    }

private:
    QImage& m_image;
    CanvasColour m_border;
};

PrintCanvas::PrintCanvas(QPaintDevice* device)
    : PainterCanvas(device), m_width(device->width()), m_height(device->height()) {}

PrintCanvas::PrintCanvas(QPainter& painter, int32_t width, int32_t height)
    : PainterCanvas(painter), m_width(width), m_height(height) {}

PrintCanvas::~PrintCanvas() {
    // The mask paints on its image: it goes first.
    m_mask.reset();
}

void PrintCanvas::save() {
    PainterCanvas::save();
    m_page.save();
}

void PrintCanvas::restore() {
    PainterCanvas::restore();
    m_page.restore();
}

void PrintCanvas::setPen(PenStyle style, int32_t width, CanvasColour colour) {
    PainterCanvas::setPen(style, width, colour);
    m_page.setPen(style, width, colour);
}

void PrintCanvas::setBrush(BrushStyle style, CanvasColour colour) {
    PainterCanvas::setBrush(style, colour);
    m_page.setBrush(style, colour);
}

void PrintCanvas::setFont(const CanvasFont& font) {
    PainterCanvas::setFont(font);
    m_page.setFont(font);
}

void PrintCanvas::setTextColour(CanvasColour colour) {
    PainterCanvas::setTextColour(colour);
    m_page.setTextColour(colour);
}

void PrintCanvas::setTextBackground(bool opaque, CanvasColour colour) {
    PainterCanvas::setTextBackground(opaque, colour);
    m_page.setTextBackground(opaque, colour);
}

void PrintCanvas::setTextAlign(TextHAlign h, TextVAlign v) {
    PainterCanvas::setTextAlign(h, v);
    m_page.setTextAlign(h, v);
}

void PrintCanvas::moveTo(int32_t x, int32_t y) {
    PainterCanvas::moveTo(x, y);
    m_page.moveTo(x, y);
}

void PrintCanvas::lineTo(int32_t x, int32_t y) {
    PainterCanvas::lineTo(x, y);
    m_page.lineTo(x, y);
}

void PrintCanvas::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    PainterCanvas::rectangle(left, top, right, bottom);
    m_page.rectangle(left, top, right, bottom);
}

void PrintCanvas::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    PainterCanvas::ellipse(left, top, right, bottom);
    m_page.ellipse(left, top, right, bottom);
}

void PrintCanvas::polygon(const std::vector<CanvasPoint>& points) {
    PainterCanvas::polygon(points);
    m_page.polygon(points);
}

void PrintCanvas::textOut(int32_t x, int32_t y, const QString& text) {
    PainterCanvas::textOut(x, y, text);
    m_page.textOut(x, y, text);
}

void PrintCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    if (m_width < 1 || m_height < 1) return;
    if (!m_mask || border != m_maskBorder) {
        m_mask.reset();
        m_maskImage = QImage(m_width, m_height, QImage::Format_Grayscale8);
        m_maskImage.fill(0);
        m_mask = std::make_unique<Mask>(m_maskImage, border);
        m_maskBorder = border;
        m_maskCalls = 0;
    }
    m_page.replay(*m_mask, m_maskCalls);
    m_maskCalls = m_page.ops().size();

    if (state().brushStyle == BrushStyle::Null) return;
    const std::vector<FillSpan> spans = m_mask->fill(x, y);
    const QColor c = paintColour(state().brushColour);
    for (const FillSpan& s : spans)
        painter().fillRect(QRect(s.x1, s.y, s.x2 - s.x1 + 1, 1), c);
    // The page keeps the painted spans, not the fill: a later mask for another
    // border colour could not find this fill's border again. Without a pen a
    // rectangle to (right, bottom) covers up to right - 2 and bottom - 2.
    m_page.save();
    m_page.setPen(PenStyle::Null, 0, 0);
    for (const FillSpan& s : spans)
        m_page.rectangle(s.x1, s.y, s.x2 + 2, s.y + 2);
    m_page.restore();
}

} // namespace vx
