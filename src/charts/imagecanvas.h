#pragma once
// ImageCanvas: the canvas on an image (the screen's off-screen page, BMP and
// JPEG files). Its flood fill reads the image's own pixels.

#include "charts/paintercanvas.h"

class QImage;

namespace vx {

class ImageCanvas : public PainterCanvas {
public:
    // Paints on the image until the canvas goes; the image must outlive it.
    explicit ImageCanvas(QImage& image);

    void floodFill(int32_t x, int32_t y, CanvasColour border) override;

private:
    QImage& m_image;
};

} // namespace vx
