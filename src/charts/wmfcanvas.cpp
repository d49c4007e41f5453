/*
 * Writes drawing calls as the records of a 16-bit Windows metafile. A record method builds a
 * Record from its parameters, and add appends its bytes to m_records and keeps the size of the
 * largest one. The file header needs that size and the total length, so finish puts the header
 * together last, after the end record, and from then on add drops whatever comes. Sizes are
 * counted in 16-bit words, and many records take their parameters in reverse order, y before x.
 */
#include "charts/wmfcanvas.h"

#include "platform/cp1252.h"

#include <QtEndian>
#include <algorithm>

namespace vx {

namespace {

// Record function numbers.
enum : uint16_t {
    MetaEof = 0x0000,
    MetaSetBkMode = 0x0102,
    MetaSetMapMode = 0x0103,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaDeleteObject = 0x01F0,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaPolyPolygon = 0x0538,
    MetaExtTextOut = 0x0A32,
};

// Coordinates are 16-bit in this format.
int16_t coord(int32_t v) {
    // Values out of range stop at the limit instead of wrapping round: 40000 becomes 32767, where
    // a plain cast would give -25536.
    return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
}

void putWord(QByteArray& out, uint16_t w) {
    char b[2];
    qToLittleEndian(w, b);
    out.append(b, 2);
}

void putLong(QByteArray& out, uint32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

// One record: its parameters as they are added, its size and function put
// in front when it is written.
class WmfCanvas::Record {
public:
    explicit Record(uint16_t function) : m_function(function) {}
    Record& word(int32_t w) {
        putWord(m_params, static_cast<uint16_t>(coord(w)));
        return *this;
    }
    // For flags, modes and slots, which use the full unsigned range; word would clamp a value
    // above 32767.
    Record& uword(uint16_t w) {
        putWord(m_params, w);
        return *this;
    }
    Record& colour(CanvasColour c) {
        // The top byte is cleared because the format reserves it in a colour.
        putLong(m_params, static_cast<uint32_t>(c) & 0x00FFFFFFu);
        return *this;
    }
    Record& bytes(const QByteArray& b) {
        m_params.append(b);
        // Records are measured in whole words, so an odd run of bytes gets a zero after it;
        // without it words() would come out short and later parameters would be misaligned.
        if (b.size() % 2) m_params.append('\0');
        return *this;
    }
    // The 3 covers the record's own size (two words) and function (one). A move with two
    // coordinates is 3 + 2 = 5 words.
    uint32_t words() const { return 3 + static_cast<uint32_t>(m_params.size() / 2); }
    void writeTo(QByteArray& out) const {
        putLong(out, words());
        putWord(out, m_function);
        out.append(m_params);
    }

private:
    uint16_t m_function;
    QByteArray m_params;
};

WmfCanvas::WmfCanvas(int32_t width, int32_t height) : MetafileCanvas(width, height) {
    // The mapping mode has to come before the window extent, which a player ignores in the fixed
    // modes. With this mode the picture stretches to whatever area it is played into.
    add(Record(MetaSetMapMode).uword(gdi::MmAnisotropic));
    add(Record(MetaSetWindowExt).word(height).word(width));
}

void WmfCanvas::add(const Record& record) {
    if (m_finished) return;
    record.writeTo(m_records);
    m_maxRecordWords = std::max(m_maxRecordWords, record.words());
}

QByteArray WmfCanvas::finish() {
    // The end record must be added before m_finished is set, or add would drop it. A second call
    // of finish adds no second end record for the same reason.
    add(Record(MetaEof));
    m_finished = true;
    QByteArray out;
    // The total includes the 9 header words. With just the constructor's two records (4 and 5
    // words) and the end record (3), it is 9 + 12 = 21, and the largest record is 5.
    const uint32_t totalWords = 9 + static_cast<uint32_t>(m_records.size() / 2);
    putWord(out, 1);      // a metafile in memory
    putWord(out, 9);      // header words
    putWord(out, 0x0300); // version
    putLong(out, totalWords);
    // A player sets up its object table from this count, so it must cover the highest slot in use.
    putWord(out, static_cast<uint16_t>(objectTableSize()));
    putLong(out, m_maxRecordWords);
    putWord(out, 0); // no parameters
    out.append(m_records);
    return out;
}

QByteArray WmfCanvas::placeableHeader(int16_t width, int16_t height, uint16_t unitsPerInch) {
    QByteArray h;
    putLong(h, 0x9AC6CDD7u);
    putWord(h, 0); // metafile handle
    // The bounding box follows as left, top, right, bottom, with its corner at 0, 0. A width of
    // 2880 at 1440 units per inch shows two inches wide.
    putWord(h, 0);
    putWord(h, 0);
    putWord(h, static_cast<uint16_t>(width));
    putWord(h, static_cast<uint16_t>(height));
    putWord(h, unitsPerInch);
    putLong(h, 0); // reserved
    uint16_t sum = 0;
    // The checksum is the exclusive or of the ten words before it, so it has to be worked out
    // after the other fields are in place.
    for (int i = 0; i < h.size(); i += 2)
        sum ^= qFromLittleEndian<uint16_t>(h.constData() + i);
    putWord(h, sum);
    return h;
}

// ---------------------------------------------------------------- records

void WmfCanvas::recordCreatePen(int, const Pen& pen) {
    uint16_t style = gdi::PsSolid;
    if (pen.style == PenStyle::Dash) style = gdi::PsDash;
    if (pen.style == PenStyle::Null) style = gdi::PsNull;
    // The width is stored as a point whose y is unused, hence the 0 after it.
    add(Record(MetaCreatePenIndirect).uword(style).word(pen.width).word(0).colour(pen.colour));
}

void WmfCanvas::recordCreateBrush(int, const Brush& brush) {
    const uint16_t style = brush.style == BrushStyle::Null ? gdi::BsNull : gdi::BsSolid;
    add(Record(MetaCreateBrushIndirect).uword(style).colour(brush.colour).uword(0));
}

void WmfCanvas::recordCreateFont(int, const CanvasFont& font) {
    Record r(MetaCreateFontIndirect);
    // A negative height is the character height without internal leading.
    r.word(-font.height).word(0).word(font.escapement).word(font.escapement).word(font.weight);
    QByteArray flags(8, '\0');
    flags[0] = font.italic ? 1 : 0;
    flags[3] = 0; // ANSI character set: the texts are windows-1252
    r.bytes(flags);
    // The face field is fixed at 32 bytes: a longer name is cut to 31 so that a zero still ends
    // it, a shorter one is filled up with zeros.
    QByteArray face = cp1252::encode(font.face).left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    r.bytes(face);
    add(r);
}

void WmfCanvas::recordSelect(int slot) {
    add(Record(MetaSelectObject).uword(static_cast<uint16_t>(slot)));
}

void WmfCanvas::recordDelete(int slot) {
    add(Record(MetaDeleteObject).uword(static_cast<uint16_t>(slot)));
}

void WmfCanvas::recordTextColour(CanvasColour colour) {
    add(Record(MetaSetTextColor).colour(colour));
}

void WmfCanvas::recordBkMode(uint16_t mode) {
    add(Record(MetaSetBkMode).uword(mode));
}

void WmfCanvas::recordBkColour(CanvasColour colour) {
    add(Record(MetaSetBkColor).colour(colour));
}

void WmfCanvas::recordTextAlign(uint16_t align) {
    add(Record(MetaSetTextAlign).uword(align));
}

void WmfCanvas::recordMoveTo(int32_t x, int32_t y) {
    add(Record(MetaMoveTo).word(y).word(x));
}

void WmfCanvas::recordLineTo(int32_t x, int32_t y) {
    add(Record(MetaLineTo).word(y).word(x));
}

void WmfCanvas::recordRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    add(Record(MetaRectangle).word(bottom).word(right).word(top).word(left));
}

void WmfCanvas::recordEllipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    add(Record(MetaEllipse).word(bottom).word(right).word(top).word(left));
}

void WmfCanvas::recordPolygon(const std::vector<CanvasPoint>& points) {
    Record r(MetaPolygon);
    // The count and the loop below must stop at the same limit, or the record would announce a
    // different number of points than it holds. Points go x first, unlike the coordinates of a
    // move or line.
    r.word(static_cast<int32_t>(std::min<size_t>(points.size(), INT16_MAX)));
    for (size_t i = 0; i < points.size() && i < INT16_MAX; ++i)
        r.word(points[i].x).word(points[i].y);
    add(r);
}

void WmfCanvas::recordText(int32_t x, int32_t y, const QString& text,
                           const std::vector<int32_t>& advances) {
    // One byte per character; the string's length is a 16-bit count.
    const QByteArray bytes = cp1252::encode(text.left(INT16_MAX));
    Record r(MetaExtTextOut);
    // With options 0 no clipping rectangle follows, so the string comes straight after this word.
    r.word(y).word(x).word(static_cast<int32_t>(bytes.size())).uword(0);
    r.bytes(bytes);
    // One advance goes out per byte of the string: missing ones become 0 and surplus ones are left
    // out. For "abc" the record is 3 + 4 + 2 + 3 = 12 words, the string padded to 4 bytes.
    for (size_t i = 0; i < static_cast<size_t>(bytes.size()); ++i)
        r.word(i < advances.size() ? advances[i] : 0);
    add(r);
}

void WmfCanvas::recordBlocks(const std::vector<FillBlock>& blocks) {
    // Records stay of a size every player takes.
    constexpr size_t PerRecord = 1000;
    // 2500 blocks make records of 1000, 1000 and 500; an empty list writes none.
    for (size_t from = 0; from < blocks.size(); from += PerRecord) {
        const size_t n = std::min(PerRecord, blocks.size() - from);
        Record r(MetaPolyPolygon);
        r.word(static_cast<int32_t>(n));
        // The point counts of the whole record come before the first point, so the blocks need two
        // passes.
        for (size_t i = 0; i < n; ++i)
            r.word(4);
        for (size_t i = from; i < from + n; ++i) {
            const FillBlock& b = blocks[i];
            r.word(b.left).word(b.top).word(b.right).word(b.top);
            r.word(b.right).word(b.bottom).word(b.left).word(b.bottom);
        }
        add(r);
    }
}

} // namespace vx
