#pragma once
// EmfCanvas: the canvas that writes an enhanced metafile (EMF) in memory.
// The page is drawn in units of a reference device of 800 x 600 pixels
// whose size is the picture frame, 192 x 144 mm, so that a page of 800 x
// 600 units fills the frame exactly whatever screen the file is made on.
//
// Records follow the published enhanced metafile format: 32-bit aligned,
// each record its type and size in bytes; the header counts the bytes,
// records and object handles of the whole file. Texts are UTF-16.

#include "charts/metafilecanvas.h"

#include <QByteArray>

namespace vx {

class EmfCanvas : public MetafileCanvas {
public:
    // The reference device and the frame, in pixels and in hundredths of
    // a millimetre.
    static constexpr int32_t DeviceWidth = 800, DeviceHeight = 600;
    static constexpr int32_t FrameWidth = 19200, FrameHeight = 14400;

    EmfCanvas();

    // The finished file: the header, every record and the end-of-file
    // record. Drawing after this is not recorded.
    QByteArray finish();

protected:
    void recordCreatePen(int slot, const Pen& pen) override;
    void recordCreateBrush(int slot, const Brush& brush) override;
    void recordCreateFont(int slot, const CanvasFont& font) override;
    void recordSelect(int slot) override;
    void recordDelete(int slot) override;
    void recordTextColour(CanvasColour colour) override;
    void recordBkMode(uint16_t mode) override;
    void recordBkColour(CanvasColour colour) override;
    void recordTextAlign(uint16_t align) override;
    void recordMoveTo(int32_t x, int32_t y) override;
    void recordLineTo(int32_t x, int32_t y) override;
    void recordRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void recordEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void recordPolygon(const std::vector<CanvasPoint>& points) override;
    void recordText(int32_t x, int32_t y, const QString& text,
                    const std::vector<int32_t>& advances) override;
    void recordBlocks(const std::vector<FillBlock>& blocks) override;
    // A unit is 0.24 mm of the frame, a little less than a screen's pixel
    // (1/96 inch).
    double screenPixel() const override {
        return 25.4 / 96 / (FrameWidth / 100.0 / DeviceWidth);
    }

private:
    class Record;
    struct Bounds;
    void add(const Record& record);

    QByteArray m_records;
    uint32_t m_count = 0; // records, the header and the end-of-file record included
    bool m_finished = false;
};

} // namespace vx
