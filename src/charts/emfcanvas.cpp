/*
 * Turns drawing calls into the bytes of an enhanced metafile. Each record function fills one
 * Record with parameters in the order the format lays down and hands it to add, which appends it
 * to m_records and counts it. The header holds the total size, the record count and the object
 * count, so finish builds it last and puts it in front. Field order and widths are the file format
 * itself: a value added, dropped or moved shifts everything a player reads after it.
 */
#include "charts/emfcanvas.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace vx {

namespace {

// Record types.
enum : uint32_t {
    EmrHeader = 1,
    EmrEof = 14,
    EmrSetBkMode = 18,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrMoveToEx = 27,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrLineTo = 54,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutW = 84,
    EmrPolygon = 3,
    EmrPolygon16 = 86,
    EmrPolyPolygon16 = 91,
};

constexpr uint32_t EmfSignature = 0x464D4520; // " EMF"
constexpr uint32_t GmCompatible = 1;
constexpr int HeaderSize = 108;                // with both header extensions
constexpr int LogFontPanoseSize = 320;         // the font record's full description
// Object index 0 is the metafile itself.
uint32_t objectIndex(int slot) {
    // Slots count from 0, so slot 0 is written as index 1; creating, selecting and deleting must
    // all go through this to mean the same object.
    return static_cast<uint32_t>(slot) + 1;
}

void putLong(QByteArray& out, uint32_t v) {
    char b[4];
    // The file is little-endian whatever machine writes it.
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putShort(QByteArray& out, uint16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putFloat(QByteArray& out, float f) {
    uint32_t v;
    // The bits of the float are copied as they are; a cast would convert the value to an integer
    // instead.
    std::memcpy(&v, &f, 4);
    putLong(out, v);
}

int16_t shortCoord(int32_t v) {
    // Clamping keeps a far point on its own side: 40000 becomes 32767, where a plain cast would
    // wrap it to a negative number.
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

} // namespace

// One record: its parameters as they are added, its type and size put in
// front when it is written; parameters end on a 32-bit boundary.
class EmfCanvas::Record {
public:
    explicit Record(uint32_t type) : m_type(type) {}
    // The adders return the record itself so that a whole record can be written as one chain.
    Record& u32(uint32_t v) {
        putLong(m_params, v);
        return *this;
    }
    Record& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Record& f32(float v) {
        putFloat(m_params, v);
        return *this;
    }
    Record& i16(int32_t v) {
        putShort(m_params, static_cast<uint16_t>(shortCoord(v)));
        return *this;
    }
    // The top byte of a colour field is reserved and has to be 0.
    Record& colour(CanvasColour c) { return u32(static_cast<uint32_t>(c) & 0x00FFFFFFu); }
    Record& bytes(const QByteArray& b) {
        m_params.append(b);
        return *this;
    }
    // The type and size ahead of the parameters take 8 bytes, so aligning the parameters aligns
    // the whole record. Nothing is added when they already end on a boundary.
    Record& pad() {
        while (m_params.size() % 4) m_params.append('\0');
        return *this;
    }
    // Bytes of the record so far, its type and size included.
    uint32_t size() const { return 8 + static_cast<uint32_t>(m_params.size()); }
    void writeTo(QByteArray& out) const {
        putLong(out, m_type);
        // The size is known only here, once all parameters are in.
        putLong(out, size());
        out.append(m_params);
    }

private:
    uint32_t m_type;
    QByteArray m_params;
};

// The bounds a shape's record begins with.
struct EmfCanvas::Bounds {
    // The extremes are swapped so that the first point added replaces all four sides.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    void add(int32_t x, int32_t y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    void writeTo(Record& r) const { r.i32(left).i32(top).i32(right).i32(bottom); }
};

EmfCanvas::EmfCanvas() : MetafileCanvas(DeviceWidth, DeviceHeight) {}

void EmfCanvas::add(const Record& record) {
    if (m_finished) return;
    record.writeTo(m_records);
    ++m_count;
}

QByteArray EmfCanvas::finish() {
    // The end record goes through add before m_finished is set, or it would be dropped. In a
    // second call add ignores it, so the same file comes out again.
    Record eof(EmrEof);
    // The last value repeats the record's own size, 8 + 3 * 4 = 20, which lets a reader find the
    // record from the end of the file.
    eof.u32(0).u32(16).u32(20); // no palette; the size of this record
    add(eof);
    m_finished = true;

    const uint32_t records = m_count + 1; // the header counts too
    const uint32_t bytes = HeaderSize + static_cast<uint32_t>(m_records.size());
    QByteArray h;
    putLong(h, EmrHeader);
    putLong(h, HeaderSize);
    for (int32_t v : {0, 0, DeviceWidth - 1, DeviceHeight - 1}) // bounds, inclusive
        putLong(h, static_cast<uint32_t>(v));
    for (int32_t v : {0, 0, FrameWidth, FrameHeight}) // frame, 0.01 mm
        putLong(h, static_cast<uint32_t>(v));
    putLong(h, EmfSignature);
    putLong(h, 0x10000); // version
    putLong(h, bytes);
    putLong(h, records);
    // One more than the table, because index 0 is taken by the metafile itself.
    putShort(h, static_cast<uint16_t>(objectTableSize() + 1));
    putShort(h, 0);
    putLong(h, 0); // no description
    putLong(h, 0);
    putLong(h, 0); // no palette
    putLong(h, DeviceWidth);
    putLong(h, DeviceHeight);
    putLong(h, FrameWidth / 100); // the device's size in millimetres
    putLong(h, FrameHeight / 100);
    putLong(h, 0); // no pixel format
    putLong(h, 0);
    putLong(h, 0); // not OpenGL
    putLong(h, FrameWidth * 10); // the device's size in micrometres
    putLong(h, FrameHeight * 10);
    // The fields above must add up to HeaderSize, 108 bytes, because the records follow directly.
    return h + m_records;
}

// ---------------------------------------------------------------- records

void EmfCanvas::recordCreatePen(int slot, const Pen& pen) {
    // Any style other than Dash and Null is written as solid.
    uint32_t style = gdi::PsSolid;
    if (pen.style == PenStyle::Dash) style = gdi::PsDash;
    if (pen.style == PenStyle::Null) style = gdi::PsNull;
    // The pen's width is a point in this format; only its x counts, so y is 0.
    add(Record(EmrCreatePen).u32(objectIndex(slot)).u32(style).i32(pen.width).i32(0).colour(pen.colour));
}

void EmfCanvas::recordCreateBrush(int slot, const Brush& brush) {
    const uint32_t style = brush.style == BrushStyle::Null ? gdi::BsNull : gdi::BsSolid;
    add(Record(EmrCreateBrushIndirect).u32(objectIndex(slot)).u32(style).colour(brush.colour).u32(0));
}

void EmfCanvas::recordCreateFont(int slot, const CanvasFont& font) {
    Record r(EmrExtCreateFontIndirectW);
    r.u32(objectIndex(slot));
    // A negative height is the character height without internal leading.
    r.i32(-font.height).i32(0).i32(font.escapement).i32(font.escapement).i32(font.weight);
    // Eight single-byte fields: italic is the first and the character set the fourth; the others
    // keep their 0 defaults.
    QByteArray flags(8, '\0');
    flags[0] = font.italic ? 1 : 0;
    flags[3] = 1; // the default character set: the texts are Unicode
    r.bytes(flags);
    // The face field is 32 UTF-16 units. Cutting the name to 31 leaves the last unit 0 as the
    // terminator.
    QByteArray face(64, '\0');
    const QString name = font.face.left(31);
    for (qsizetype i = 0; i < name.size(); ++i)
        qToLittleEndian(name.at(i).unicode(), face.data() + 2 * i);
    // With the face, 92 bytes are written: five numbers (20), the flags (8) and the name (64). The
    // filler below brings the description to LogFontPanoseSize.
    r.bytes(face);
    // The rest of the full font description stays empty.
    r.bytes(QByteArray(LogFontPanoseSize - 92, '\0'));
    add(r);
}

void EmfCanvas::recordSelect(int slot) {
    add(Record(EmrSelectObject).u32(objectIndex(slot)));
}

void EmfCanvas::recordDelete(int slot) {
    add(Record(EmrDeleteObject).u32(objectIndex(slot)));
}

void EmfCanvas::recordTextColour(CanvasColour colour) {
    add(Record(EmrSetTextColor).colour(colour));
}

void EmfCanvas::recordBkMode(uint16_t mode) {
    add(Record(EmrSetBkMode).u32(mode));
}

void EmfCanvas::recordBkColour(CanvasColour colour) {
    add(Record(EmrSetBkColor).colour(colour));
}

void EmfCanvas::recordTextAlign(uint16_t align) {
    add(Record(EmrSetTextAlign).u32(align));
}

void EmfCanvas::recordMoveTo(int32_t x, int32_t y) {
    add(Record(EmrMoveToEx).i32(x).i32(y));
}

void EmfCanvas::recordLineTo(int32_t x, int32_t y) {
    add(Record(EmrLineTo).i32(x).i32(y));
}

void EmfCanvas::recordRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    add(Record(EmrRectangle).i32(left).i32(top).i32(right).i32(bottom));
}

void EmfCanvas::recordEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    add(Record(EmrEllipse).i32(left).i32(top).i32(right).i32(bottom));
}

void EmfCanvas::recordPolygon(const std::vector<CanvasPoint>& points) {
    Bounds box;
    for (const CanvasPoint& p : points)
        box.add(p.x, p.y);
    // Points of 16 bits where they fit, the form most players know best.
    const bool small = box.left >= INT16_MIN && box.top >= INT16_MIN && box.right <= INT16_MAX &&
                       box.bottom <= INT16_MAX;
    Record r(small ? EmrPolygon16 : EmrPolygon);
    box.writeTo(r);
    r.u32(static_cast<uint32_t>(points.size()));
    for (const CanvasPoint& p : points)
        if (small)
            r.i16(p.x).i16(p.y);
        else
            r.i32(p.x).i32(p.y);
    add(r.pad());
}

void EmfCanvas::recordText(int32_t x, int32_t y, const QString& text,
                           const std::vector<int32_t>& advances) {
    const auto chars = static_cast<uint32_t>(text.size());
    constexpr uint32_t StringOffset = 76; // after the fixed part of the record
    // The advances start after the text, rounded up to 4 bytes: 3 characters take 6 bytes, padded
    // to 8, so they start at 84. The pad call below has to produce the same gap.
    const uint32_t dxOffset = StringOffset + (chars * 2 + 3) / 4 * 4;
    Record r(EmrExtTextOutW);
    r.i32(0).i32(0).i32(-1).i32(-1); // bounds: not used by players
    r.u32(GmCompatible);
    // Hundredths of a millimetre per drawing unit: 19200 / 800 = 24.
    const float scale = float(FrameWidth) / float(DeviceWidth);
    r.f32(scale).f32(scale);
    r.i32(x).i32(y).u32(chars).u32(StringOffset).u32(0);
    r.i32(0).i32(0).i32(-1).i32(-1); // no clipping rectangle
    r.u32(dxOffset);
    QByteArray utf16;
    for (const QChar c : text)
        putShort(utf16, c.unicode());
    r.bytes(utf16).pad();
    // One advance is written for each UTF-16 unit, as the count above promises; a short list is
    // filled up with 0.
    for (uint32_t i = 0; i < chars; ++i)
        r.i32(i < advances.size() ? advances[i] : 0);
    add(r);
}

// All blocks go into one record as separate four-cornered polygons, instead of a record for each.
void EmfCanvas::recordBlocks(const std::vector<FillBlock>& blocks) {
    Bounds box;
    for (const FillBlock& b : blocks) {
        box.add(b.left, b.top);
        box.add(b.right, b.bottom);
    }
    const auto n = static_cast<uint32_t>(blocks.size());
    Record r(EmrPolyPolygon16);
    box.writeTo(r);
    // The number of polygons, then of all their points: 3 blocks give 3 and 12. The point count of
    // each polygon follows, and only then the points.
    r.u32(n).u32(4 * n);
    for (uint32_t i = 0; i < n; ++i)
        r.u32(4);
    for (const FillBlock& b : blocks) {
        // The corners run round the block from the top left; another order would cross its sides.
        // This form has 16-bit points only, so coordinates beyond that range are clamped.
        r.i16(b.left).i16(b.top).i16(b.right).i16(b.top);
        r.i16(b.right).i16(b.bottom).i16(b.left).i16(b.bottom);
    }
    add(r.pad());
}

} // namespace vx
