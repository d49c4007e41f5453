#include "frame/sampledata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx {

int InstallSampleDocuments(const QString& shipped, const QString& target) {
    if (shipped.isEmpty() || target.isEmpty()) return 0;
    const QDir from(shipped);
    if (!from.exists() || !QDir().mkpath(target)) return 0;
    int copied = 0;
    const auto files = from.entryInfoList({QStringLiteral("*.VRQ"), QStringLiteral("*.vrq")},
                                          QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString dest = QDir(target).filePath(f.fileName());
        if (QFileInfo::exists(dest)) continue;
        if (!QFile::copy(f.absoluteFilePath(), dest)) continue;
        // A shipped file may be read-only; the user's copy is not.
        QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        ++copied;
    }
    return copied;
}

} // namespace vx
