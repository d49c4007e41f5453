/*
 * Takes a file's stamp with one stat call, which follows symbolic links, and writes it out as
 * text. An empty path or a failed call gives no stamp, so a default one is not mistaken for a
 * file's.
 */
#include "platform/filestamp.h"

#include <QFile>
#include <sys/stat.h>

namespace vx {

std::optional<FileStamp> FileStamp::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    const auto ns = [](const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    FileStamp s;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = quint64(st.st_size);
    s.modifiedNs = ns(st.st_mtim);
    s.changedNs = ns(st.st_ctim);
    return s;
}

QString FileStamp::text() const {
    return QStringLiteral("%1 %2 %3 %4 %5").arg(device).arg(inode).arg(size).arg(modifiedNs).arg(changedNs);
}

} // namespace vx
