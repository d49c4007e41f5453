#pragma once
// The reader and writer of the binary document file. Values follow each
// other without padding: Byte (1), Int (2, little-endian), Float (4, IEEE
// single), Bool ('Y' / 'N'), String (Int length + one windows-1252 byte per
// character).
//
// Reading works on the whole file held in memory, so a damaged file can never
// make a reader run past its end: every read past the end fails. Writing
// collects the document in memory and replaces the file only when all of it
// was written, so a failed save leaves the last good copy in place.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

namespace vx {

class FileIO {
public:
    enum class Mode { Read, Write };

    // Opens a file: for Read the whole file is read now; for Write nothing
    // touches the disk until CloseIO. False on any failure, with errorString().
    bool OpenIO(const QString& path, Mode mode = Mode::Read);
    // Ends the current file; for Write this is where the file is replaced.
    // False when that failed (the file on disk is then as it was), with
    // errorString().
    bool CloseIO();
    // Why the last OpenIO or CloseIO failed ("it is a folder, not a file",
    // "No space left on device"); empty after a success.
    const QString& errorString() const { return m_error; }
    // Drops a file being written without touching the disk; `why` becomes
    // errorString().
    void AbandonIO(const QString& why = {});
    bool isOpen() const { return m_open; }
    Mode mode() const { return m_mode; }

    // The position of the next byte, counted from 1.
    int32_t fSeek() const { return static_cast<int32_t>(m_pos) + 1; }
    // Bytes left to read (none while writing).
    qsizetype remaining() const { return m_mode == Mode::Read ? m_buf.size() - m_pos : 0; }
    // True once a read ran past the end of the file.
    bool overrun() const { return m_overrun; }

    bool PutByte(uint8_t v);
    bool PutInt(int16_t v);
    bool PutBool(bool v);
    bool PutFloat(float v);
    bool PutString(const QString& s);

    // Reads never raise: past the end they give 0, false, or the failure
    // string (one character of code 0).
    uint8_t GetByte();
    int16_t GetInt();
    bool GetBool();
    float GetFloat();
    QString GetString();

    // Block access for large runs of fixed-size values (the data cells):
    // putBlock gives room for n more bytes to fill with the store* helpers,
    // takeBlock the next n bytes to decode with the load* helpers. Each is
    // null when the file is not open that way; takeBlock is null, and counts
    // as a read past the end, when fewer than n bytes are left.
    char* putBlock(qsizetype n);
    const char* takeBlock(qsizetype n);

    static void storeInt(char* at, int16_t v) {
        at[0] = char(v & 0xFF);
        at[1] = char((uint16_t(v) >> 8) & 0xFF);
    }
    static void storeFloat(char* at, float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int b = 0; b < 4; ++b) at[b] = char((u >> (8 * b)) & 0xFF);
    }
    static int16_t loadInt(const char* at) {
        return static_cast<int16_t>(uint16_t(uint8_t(at[0])) | (uint16_t(uint8_t(at[1])) << 8));
    }
    static float loadFloat(const char* at) {
        const uint32_t u = uint32_t(uint8_t(at[0])) | (uint32_t(uint8_t(at[1])) << 8) |
                           (uint32_t(uint8_t(at[2])) << 16) | (uint32_t(uint8_t(at[3])) << 24);
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }

    static bool isStringFailure(const QString& s) { return s.size() == 1 && s.at(0) == QChar(0); }
    static QString stringFailure() { return QString(QChar(0)); }

    static constexpr int kMaxString = 32767;
    // File positions (fSeek, and the study's lDesnPtr and lDataPtr) are
    // 32-bit counts from 1, so no document is longer than this.
    static constexpr qint64 kMaxDocumentBytes = 2147483646;

private:
    bool take(void* out, qsizetype n);
    bool put(const void* in, qsizetype n);

    QString m_path;
    // Reading: the whole file, m_pos the next byte. Writing: room reserved
    // ahead (grown by doubling, so a value costs a copy, not an allocation),
    // m_pos the bytes written so far.
    QByteArray m_buf;
    qsizetype m_pos = 0;
    Mode m_mode = Mode::Read;
    bool m_open = false;
    bool m_overrun = false;
    QString m_error;
};

} // namespace vx
