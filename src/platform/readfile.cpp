#include "platform/readfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("it is a folder, not a file");
    return QStringLiteral("it is a pipe, a device or a socket, not a file");
}

FileReading refused(const QString& why, bool missing = false) {
    FileReading r;
    r.missing = missing;
    r.why = why;
    return r;
}

FileReading failedWith(int error, const QString& path) {
    if (error == ENOENT || error == ENOTDIR) {
        // A name that was not UTF-8 on the disk reaches us with its bad bytes
        // replaced, and so names nothing.
        if (path.contains(QChar::ReplacementCharacter))
            return refused(QStringLiteral("its name is not UTF-8 text, which this program cannot "
                                          "open; give the file a new name"),
                           true);
        return refused(QStringLiteral("it does not exist"), true);
    }
    return refused(QString::fromLocal8Bit(std::strerror(error)));
}

QString tooLarge(qint64 size, qint64 maxBytes) {
    return QStringLiteral("it is %1 bytes long, more than the %2 bytes it may have")
        .arg(size)
        .arg(maxBytes);
}

} // namespace

QString NotARegularFile(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("it is missing");
    return S_ISREG(st.st_mode) ? QString() : kindOf(st.st_mode);
}

FileReading ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes) {
    bytes.clear();
    if (path.isEmpty()) return refused(QStringLiteral("no file name was given"), true);
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: opening a device can itself do things.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return failedWith(errno, path);
    if (!S_ISREG(st.st_mode)) return refused(kindOf(st.st_mode));
    if (st.st_size > maxBytes) return refused(tooLarge(st.st_size, maxBytes));

    // Without waiting, in case the name was given to a pipe since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failedWith(errno, path);
    FileReading r;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refused(kindOf(st.st_mode));
    }
    // Read to its end, which may lie past the size seen (a file still
    // growing), but never past the limit.
    bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
    qint64 have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > maxBytes) {
                ::close(fd);
                bytes.clear();
                return refused(tooLarge(have, maxBytes));
            }
            bytes.resize(qsizetype(std::min<qint64>(2 * have, maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            bytes.clear();
            return refused(QString::fromLocal8Bit(std::strerror(error)));
        }
        if (n == 0) break;
        have += n;
    }
    ::close(fd);
    if (have > maxBytes) {
        bytes.clear();
        return refused(tooLarge(have, maxBytes));
    }
    bytes.resize(qsizetype(have));
    r.ok = true;
    return r;
}

} // namespace vx
