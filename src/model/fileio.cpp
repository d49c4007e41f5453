#include "model/fileio.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace vx {

bool FileIO::OpenIO(const QString& path, Mode mode) {
    AbandonIO();
    m_path = path;
    m_mode = mode;
    m_pos = 0;
    m_overrun = false;
    m_buf.clear();
    if (mode == Mode::Read) {
        QFile f(path);
        // Reading only: a read-only document opens, and a missing path is not created.
        if (!f.open(QIODevice::ReadOnly)) return false;
        m_buf = f.readAll();
        if (f.error() != QFileDevice::NoError) {
            m_buf.clear();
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
        QSaveFile f(m_path);
        ok = f.open(QIODevice::WriteOnly) && f.write(m_buf) == m_buf.size() && f.commit();
    }
    m_open = false;
    m_buf.clear();
    m_pos = 0;
    return ok;
}

void FileIO::AbandonIO() {
    m_open = false;
    m_buf.clear();
    m_pos = 0;
}

bool FileIO::put(const void* in, qsizetype n) {
    if (!m_open || m_mode != Mode::Write) return false;
    m_buf.append(static_cast<const char*>(in), n);
    m_pos = m_buf.size();
    return true;
}

bool FileIO::take(void* out, qsizetype n) {
    if (!m_open || m_mode != Mode::Read || remaining() < n) {
        m_overrun = true;
        m_pos = m_buf.size();
        return false;
    }
    std::memcpy(out, m_buf.constData() + m_pos, n);
    m_pos += n;
    return true;
}

bool FileIO::PutByte(uint8_t v) { return put(&v, 1); }

bool FileIO::PutInt(int16_t v) {
    const uint8_t b[2] = {uint8_t(v & 0xFF), uint8_t((uint16_t(v) >> 8) & 0xFF)};
    return put(b, 2);
}

bool FileIO::PutBool(bool v) { return PutByte(v ? 'Y' : 'N'); }

bool FileIO::PutFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
    return put(b, 4);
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
    uint8_t b[2];
    if (!take(b, 2)) return 0;
    return static_cast<int16_t>(uint16_t(b[0]) | (uint16_t(b[1]) << 8));
}

bool FileIO::GetBool() { return GetByte() == 'Y'; }

float FileIO::GetFloat() {
    uint8_t b[4];
    if (!take(b, 4)) return 0.0f;
    const uint32_t u = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                       (uint32_t(b[3]) << 24);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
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
