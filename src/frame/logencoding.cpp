#include "frame/logencoding.h"

#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/filestamp.h"
#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace vx {

namespace {

constexpr qint64 ChunkBytes = qint64(1) << 20;
// The record is one line; anything much longer is not ours.
constexpr qint64 MaxRecordBytes = 64 * 1024;

// The strict UTF-8 check, one byte at a time, so that a file is checked in
// pieces of any size.
class Utf8Check {
public:
    // False from the byte on that makes the bytes taken so far no UTF-8.
    bool take(unsigned char b) {
        if (m_need == 0) {
            if (b < 0x80) return true;
            m_lo = 0x80;
            m_hi = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                m_need = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                m_need = 2;
                if (b == 0xE0) m_lo = 0xA0; // no overlong form
                if (b == 0xED) m_hi = 0x9F; // no surrogate
            } else if (b >= 0xF0 && b <= 0xF4) {
                m_need = 3;
                if (b == 0xF0) m_lo = 0x90; // no overlong form
                if (b == 0xF4) m_hi = 0x8F; // nothing above U+10FFFF
            } else {
                return false;
            }
            return true;
        }
        if (b < m_lo || b > m_hi) return false;
        --m_need;
        m_lo = 0x80;
        m_hi = 0xBF;
        return true;
    }
    // Between two characters (a text may end here).
    bool idle() const { return m_need == 0; }

private:
    int m_need = 0;
    unsigned char m_lo = 0x80, m_hi = 0xBF;
};

// Where the first line that is not UTF-8 starts; -1 when every line is,
// -2 when the file could not be read (r.why says why).
qint64 firstForeignLine(QFile& f, LogEncodingMend& r) {
    QByteArray buffer(ChunkBytes, Qt::Uninitialized);
    char* const buf = buffer.data();
    Utf8Check check;
    qint64 at = 0;        // of buf[0] in the file
    qint64 lineStart = 0; // of the line that the next byte belongs to, as far as the last piece
    for (;;) {
        const qint64 n = f.read(buf, ChunkBytes);
        if (n < 0) {
            r.why = f.errorString();
            return -2;
        }
        if (n == 0) return check.idle() ? -1 : lineStart;
        r.bytesRead += n;
        qint64 i = 0;
        while (i < n) {
            // Plain ASCII goes by 64 bytes at a time, then by eight.
            if (check.idle()) {
                constexpr quint64 High = 0x8080808080808080ull;
                quint64 words[8];
                while (i + 64 <= n) {
                    std::memcpy(words, buf + i, 64);
                    quint64 any = 0;
                    for (const quint64 w : words) any |= w;
                    if (any & High) break;
                    i += 64;
                }
                quint64 word = 0;
                while (i + 8 <= n && (std::memcpy(&word, buf + i, 8), (word & High) == 0)) i += 8;
                if (i >= n) break;
            }
            const auto b = static_cast<unsigned char>(buf[i]);
            if (!check.take(b)) {
                // The line holding byte i: after the last line break before it.
                const void* lf = i > 0 ? memrchr(buf, '\n', size_t(i)) : nullptr;
                return lf ? at + (static_cast<const char*>(lf) - buf) + 1 : lineStart;
            }
            ++i;
        }
        if (const void* lf = memrchr(buf, '\n', size_t(n)))
            lineStart = at + (static_cast<const char*>(lf) - buf) + 1;
        at += n;
    }
}

QString recordFile() {
    return JoinPath(paths::cacheFolder(), QStringLiteral("checked-print-log"));
}

// The record's line for the log as it is now; empty when it cannot be looked at.
QString recordLine(const QString& path) {
    const std::optional<FileStamp> s = FileStamp::of(path);
    if (!s) return {};
    return s->text() + u'\t' + QFileInfo(path).absoluteFilePath();
}

bool knownUtf8(const QString& path) {
    const QString line = recordLine(path);
    QByteArray record;
    return !line.isEmpty() && ReadRegularFile(recordFile(), MaxRecordBytes, record).ok &&
           QString::fromUtf8(record).trimmed() == line;
}

// Writes the log again from `from` on, each line that is not UTF-8 read as
// windows-1252; the bytes before `from` and every UTF-8 line are copied as
// they are.
bool mendFrom(QFile& f, qint64 from, LogEncodingMend& r) {
    SafeFile out(f.fileName());
    if (!out.open()) {
        r.why = out.error();
        return false;
    }
    if (!f.seek(0)) {
        r.why = f.errorString();
        return false;
    }
    QByteArray chunk;
    for (qint64 left = from; left > 0;) {
        chunk = f.read(std::min(left, ChunkBytes));
        if (chunk.isEmpty()) {
            r.why = f.errorString();
            return false;
        }
        r.bytesRead += chunk.size();
        left -= chunk.size();
        if (!out.write(chunk)) break;
    }
    QByteArray pending;
    while (!out.failed() && !f.atEnd()) {
        const QByteArray line = f.readLine();
        if (line.isEmpty()) {
            r.why = f.errorString();
            return false;
        }
        r.bytesRead += line.size();
        if (IsUtf8(line.constData(), line.size())) {
            pending += line;
        } else {
            pending += cp1252::decode(line).toUtf8();
            ++r.linesMended;
        }
        if (pending.size() >= ChunkBytes) {
            out.write(pending);
            pending.clear();
        }
    }
    out.write(pending);
    if (!out.commit()) {
        r.why = out.error();
        return false;
    }
    return true;
}

} // namespace

bool IsUtf8(const char* data, qsizetype size) {
    Utf8Check check;
    for (qsizetype i = 0; i < size; ++i)
        if (!check.take(static_cast<unsigned char>(data[i]))) return false;
    return check.idle();
}

LogEncodingMend MendLogEncoding(const QString& path) {
    LogEncodingMend r;
    if (!NotARegularFile(path).isEmpty() || knownUtf8(path)) return r; // missing, or a device
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.ok = false;
        r.why = f.errorString();
        return r;
    }
    const qint64 from = firstForeignLine(f, r);
    if (from == -2 || (from >= 0 && !mendFrom(f, from, r))) r.ok = false;
    return r;
}

void RememberLogIsUtf8(const QString& path) {
    const QString line = recordLine(path);
    if (line.isEmpty()) return;
    const QString file = recordFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A record not written only costs one more reading of the log.
    WriteWholeFile(file, (line + u'\n').toUtf8());
}

} // namespace vx
