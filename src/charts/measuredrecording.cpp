/*
 * Measures texts with the current font on a one-pixel image and leaves drawing to RecordingCanvas.
 */
#include "charts/measuredrecording.h"

#include "charts/paintercanvas.h"

namespace vx {

MeasuredRecording::MeasuredRecording() : m_probe(1, 1, QImage::Format_RGB32) {}

CanvasSize MeasuredRecording::textExtent(const QString& text) {
    return measureText(canvasQFont(currentFont()), &m_probe, text);
}

} // namespace vx
