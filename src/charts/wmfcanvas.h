#pragma once
// WmfCanvas: the canvas that writes a Windows metafile in memory, the body
// of a placeable metafile file (WMF). The page is drawn in logical units of
// an anisotropic mapping: the body begins with the mapping mode and the
// window's extent, and ends with the end-of-file record.
//
// Records follow the published Windows metafile format: a 16-bit word
// stream, each record its size in words (32 bits), its function number and
// its parameters, points written y before x. Texts are written in the
// windows-1252 code page.

#include "charts/metafilecanvas.h"

#include <QByteArray>

namespace vx {

class WmfCanvas : public MetafileCanvas {
public:
    // A page of width x height logical units.
    WmfCanvas(int32_t width, int32_t height);

    // The finished metafile: its 18-byte header and every record, the
    // end-of-file record last. Drawing after this is not recorded.
    QByteArray finish();

    // The 22-byte placeable header of a page box of width x height units at
    // unitsPerInch, its checksum computed from its words.
    static QByteArray placeableHeader(int16_t width, int16_t height, uint16_t unitsPerInch);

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
    int32_t coordinateLimit() const override { return INT16_MAX; }

private:
    class Record;
    void add(const Record& record);

    QByteArray m_records;
    uint32_t m_maxRecordWords = 0;
    bool m_finished = false;
};

} // namespace vx
