/*
 * Converts between Qt's UTF-16 strings and single bytes. Decoding looks each byte up in a table of
 * 256 entries built at compile time. The other direction goes through byteOf, whose -1 for "no
 * byte" becomes a question mark in encode, false in encodable and a list entry in unencodable.
 */
#include "platform/cp1252.h"

#include <array>

namespace vx::cp1252 {

namespace {

// Unicode code points of bytes 0x80..0x9F. Unassigned bytes keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The code point of every byte: a look-up with no branch, as decoding runs
// once per byte of every file read.
constexpr std::array<char16_t, 256> kDecode = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    return t;
}();

int byteOf(char16_t c) {
    // U+0080 to U+009F must not pass here: U+0081 is found in kHigh as byte 0x81, but U+0080 is
    // not there and gives -1, as byte 0x80 belongs to U+20AC.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

} // namespace

// A plain char may be signed, so byte 0xE9 could otherwise index the table at -23.
QChar decode(char byte) { return QChar(kDecode[static_cast<unsigned char>(byte)]); }

QString decode(const char* data, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* p = out.data();
    for (qsizetype i = 0; i < size; ++i) p[i] = decode(data[i]);
    return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), bytes.size()); }

QByteArray encode(const QString& text) {
    // One byte per UTF-16 unit, so a character beyond U+FFFF comes out as two question marks.
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text.at(i).unicode());
        out[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

bool encodable(const QString& text) {
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0) return false;
    return true;
}

QStringList unencodable(const QString& text) {
    QStringList found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (byteOf(text.at(i).unicode()) >= 0) continue;
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString c = text.mid(i, pair ? 2 : 1);
        if (pair) ++i;
        if (!found.contains(c)) found << c;
    }
    return found;
}

} // namespace vx::cp1252
