#pragma once
// MeasuredRecording: a recording canvas that measures texts as the image and
// printer canvases do, where the plain recording uses its fixed rule. A
// chart page laid out on it looks, played back on a printer page, as if it
// had been drawn there; a printed document keeps its chart pages so.

#include "charts/recordingcanvas.h"

#include <QImage>

namespace vx {

class MeasuredRecording : public RecordingCanvas {
public:
    MeasuredRecording();
    CanvasSize textExtent(const QString& text) override;

private:
    QImage m_probe; // the device texts are measured on
};

} // namespace vx
