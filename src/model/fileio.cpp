#include "model/fileio.h"

#include "platform/cp1252.h"
#include "platform/readfile.h"
#include "platform/safewrite.h"

#include <algorithm>
#include <cstring>

namespace vx {

bool FileIO::OpenIO(const QString& path, Mode mode) {
    AbandonIO();
    m_path = path;
    m_mode = mode;
    m_pos = 0;
    m_overrun = false;
    m_buf.clear();
    m_error.clear();
    if (mode == Mode::Read) {
        // Reading only: a read-only document opens, and a missing path is not
        // created. Only a regular file no larger than a document can be is read.
        const FileReading r = ReadRegularFile(path, kMaxDocumentBytes, m_buf);
        if (!r.ok) {
            m_error = r.why;
            return false;
        }
    }
    m_open = true;
    return true;
}

bool FileIO::CloseIO() {
    if (!m_open) return false;
    bool ok = true;
    if (m_mode == Mode::Write) {
        // One write of the whole document, then the flush and rename of the
        // replace (where most of a save's time goes on a real disk). A write
        // that fails leaves the file as it was.
        SafeFile f(m_path);
        ok = f.open() && f.write(m_buf.constData(), m_pos) && f.commit();
        m_error = f.error();
    }
    m_open = false;
    m_buf.clear();
    m_pos = 0;
    return ok;
}

void FileIO::AbandonIO(const QString& why) {
    m_error = why;
    m_open = false;
    m_buf.clear();
    m_pos = 0;
}

char* FileIO::putBlock(qsizetype n) {
    if (!m_open || m_mode != Mode::Write || n < 0) return nullptr;
    if (m_buf.size() - m_pos < n)
        m_buf.resize(std::max<qsizetype>({m_pos + n, 2 * m_buf.size(), 64 * 1024}));
    char* at = m_buf.data() + m_pos;
    m_pos += n;
    return at;
}

const char* FileIO::takeBlock(qsizetype n) {
    if (!m_open || m_mode != Mode::Read || n < 0 || remaining() < n) {
        m_overrun = true;
        m_pos = m_buf.size();
        return nullptr;
    }
    const char* at = m_buf.constData() + m_pos;
    m_pos += n;
    return at;
}

bool FileIO::put(const void* in, qsizetype n) {
    char* at = putBlock(n);
    if (!at) return false;
    std::memcpy(at, in, size_t(n));
    return true;
}

bool FileIO::take(void* out, qsizetype n) {
    const char* at = takeBlock(n);
    if (!at) return false;
    std::memcpy(out, at, size_t(n));
    return true;
}

bool FileIO::PutByte(uint8_t v) { return put(&v, 1); }

bool FileIO::PutInt(int16_t v) {
    char* at = putBlock(2);
    if (at) storeInt(at, v);
    return at != nullptr;
}

bool FileIO::PutBool(bool v) { return PutByte(v ? 'Y' : 'N'); }

bool FileIO::PutFloat(float v) {
    char* at = putBlock(4);
    if (at) storeFloat(at, v);
    return at != nullptr;
}

bool FileIO::PutString(const QString& s) {
    if (s.size() > kMaxString) return false;
    const QByteArray bytes = cp1252::encode(s);
    return PutInt(static_cast<int16_t>(bytes.size())) && put(bytes.constData(), bytes.size());
}

uint8_t FileIO::GetByte() {
    uint8_t v = 0;
    return take(&v, 1) ? v : 0;
}

int16_t FileIO::GetInt() {
    const char* at = takeBlock(2);
    return at ? loadInt(at) : 0;
}

bool FileIO::GetBool() { return GetByte() == 'Y'; }

float FileIO::GetFloat() {
    const char* at = takeBlock(4);
    return at ? loadFloat(at) : 0.0f;
}

QString FileIO::GetString() {
    const int16_t n = GetInt();
    if (m_overrun || n < 0) return stringFailure();
    if (n == 0) return {};
    if (remaining() < n) {
        m_overrun = true;
        m_pos = m_buf.size();
        return stringFailure();
    }
    const QString s = cp1252::decode(m_buf.constData() + m_pos, n);
    m_pos += n;
    return s;
}

} // namespace vx
