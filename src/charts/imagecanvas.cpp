#include "charts/imagecanvas.h"

#include "charts/floodfill.h"

#include <QImage>
#include <cmath>

namespace vx {

ImageCanvas::ImageCanvas(QImage& image) : PainterCanvas(&image), m_image(image) {}

void ImageCanvas::floodFill(int32_t x, int32_t y, CanvasColour border) {
    if (state().brushStyle == BrushStyle::Null) return;
    // The image may hold more pixels than the page has units.
    const qreal dpr = m_image.devicePixelRatio();
    const auto seedX = static_cast<int32_t>(std::floor(x * dpr));
    const auto seedY = static_cast<int32_t>(std::floor(y * dpr));
    const QRgb edge = paintColour(border).rgb() & 0xFFFFFFu;
    const QImage& image = m_image;
    const bool wide = image.depth() == 32;
    // Read through the bits directly: a call per pixel into the image costs
    // more than the fill itself on a page of filled contour bands.
    const uchar* const bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    const auto isBorder = [&](int32_t px, int32_t py) {
        const QRgb c = wide ? reinterpret_cast<const QRgb*>(bits + py * stride)[px]
                            : image.pixel(px, py);
        return (c & 0xFFFFFFu) == edge;
    };
    const std::vector<FillSpan> spans =
        floodFillSpans(image.width(), image.height(), seedX, seedY, isBorder);
    const QColor fill = paintColour(state().brushColour);
    for (const FillSpan& s : spans)
        painter().fillRect(QRectF(s.x1 / dpr, s.y / dpr, (s.x2 - s.x1 + 1) / dpr, 1 / dpr), fill);
}

} // namespace vx
