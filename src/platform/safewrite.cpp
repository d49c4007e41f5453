#include "platform/safewrite.h"

#include <QByteArray>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace vx {

namespace {

// The device's own words, or ours where it has none (a write that stopped
// short sets no error of its own).
QString reasonOf(const QSaveFile& f, const char* otherwise) {
    const QString s = f.errorString();
    if (f.error() != QFileDevice::NoError && !s.isEmpty()) return s;
    return QString::fromLatin1(otherwise);
}

} // namespace

SafeFile::SafeFile(QString path) : m_path(std::move(path)) {}

SafeFile::~SafeFile() {
    cancel();
}

bool SafeFile::open() {
    cancel();
    m_error.clear();
    if (m_path.isEmpty()) {
        fail(QStringLiteral("no file name was given"));
        return false;
    }
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(reasonOf(*m_file, "the file cannot be made"));
        m_file.reset();
        return false;
    }
    return true;
}

bool SafeFile::write(const char* data, qsizetype size) {
    if (!m_file || failed()) return false;
    // A write may take only part of the bytes (a file-size limit reached
    // midway); the rest is asked for again, which then gives the error.
    while (size > 0) {
        const qint64 n = m_file->write(data, size);
        if (n <= 0) {
            fail(reasonOf(*m_file, "the disk took no more bytes"));
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool SafeFile::write(const QByteArray& bytes) {
    return write(bytes.constData(), bytes.size());
}

bool SafeFile::commit() {
    if (!m_file) {
        if (!failed()) fail(QStringLiteral("the file was not opened"));
        return false;
    }
    if (!failed() && m_file->error() != QFileDevice::NoError)
        fail(reasonOf(*m_file, "a write failed"));
    // The bytes are in the system's hands once written; only the file's sync
    // says whether they reached the disk (a network or full disk may refuse
    // them only now).
    if (!failed() && ::fsync(m_file->handle()) != 0)
        fail(qt_error_string(errno));
    if (failed()) {
        cancel();
        return false;
    }
    const bool ok = m_file->commit();
    if (!ok) fail(reasonOf(*m_file, "the new file could not take the old one's place"));
    m_file.reset();
    return ok;
}

void SafeFile::cancel() {
    if (m_file) m_file->cancelWriting();
    m_file.reset(); // an uncommitted QSaveFile removes its temporary file
}

void SafeFile::fail(const QString& why) {
    if (m_error.isEmpty()) m_error = why;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why) {
    SafeFile f(path);
    const bool ok = f.open() && f.write(bytes) && f.commit();
    if (why) *why = f.error();
    return ok;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace vx
