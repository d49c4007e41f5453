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

namespace vx {

class FileIO {
public:
    enum class Mode { Read, Write };

    // Opens a file: for Read the whole file is read now; for Write nothing
    // touches the disk until CloseIO. False on any failure.
    bool OpenIO(const QString& path, Mode mode = Mode::Read);
    // Ends the current file; for Write this is where the file is replaced.
    // False when that failed.
    bool CloseIO();
    // Drops a file being written without touching the disk.
    void AbandonIO();
    bool isOpen() const { return m_open; }
    Mode mode() const { return m_mode; }

    // The position of the next byte, counted from 1.
    int32_t fSeek() const { return static_cast<int32_t>(m_pos) + 1; }
    // Bytes left to read.
    qsizetype remaining() const { return m_buf.size() - m_pos; }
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

    static bool isStringFailure(const QString& s) { return s.size() == 1 && s.at(0) == QChar(0); }
    static QString stringFailure() { return QString(QChar(0)); }

    static constexpr int kMaxString = 32767;

private:
    bool take(void* out, qsizetype n);
    bool put(const void* in, qsizetype n);

    QString m_path;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    Mode m_mode = Mode::Read;
    bool m_open = false;
    bool m_overrun = false;
};

} // namespace vx
