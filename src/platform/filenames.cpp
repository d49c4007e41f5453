/*
 * Splits paths at their last "/" and joins them by plain text work; only FileExists touches the
 * disk, by really opening the file.
 */
#include "platform/filenames.h"

#include <QFile>
#include <QFileInfo>

namespace vx {

QString GetFPath(const QString& path) {
    const qsizetype i = path.lastIndexOf(u'/');
    return i < 0 ? QString() : path.left(i + 1);
}

QString GetFName(const QString& path) {
    const qsizetype i = path.lastIndexOf(u'/');
    return i < 0 ? QString() : path.mid(i + 1);
}

QString GetFExt(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        // A dot in a folder's name does not count: "a.b/c" has no extension.
        if (path[i] == u'/') return {};
        if (path[i] == u'.') return path.mid(i + 1).toUpper();
    }
    return {};
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    if (name.isEmpty()) return folder;
    QString f = folder;
    // The root folder "/" becomes empty here and gets its slash back below, so "/" and "x" give
    // "/x".
    if (f.endsWith(u'/')) f.chop(1);
    return name.startsWith(u'/') ? f + name : f + u'/' + name;
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
    QFile f(path);
    return f.open(QIODevice::ReadOnly);
}

} // namespace vx
