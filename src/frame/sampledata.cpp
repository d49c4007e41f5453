#include "frame/sampledata.h"

#include "platform/readfile.h"
#include "platform/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vx {

namespace {
// Far beyond any sample document.
constexpr qint64 MaxSampleBytes = 64 * 1024 * 1024;
} // namespace

int InstallSampleDocuments(const QString& shipped, const QString& target, SampleFailure* failure) {
    if (shipped.isEmpty() || target.isEmpty()) return 0;
    const QDir from(shipped);
    if (!from.exists() || !QDir().mkpath(target)) return 0;
    int copied = 0;
    const auto files = from.entryInfoList({QStringLiteral("*.VRQ"), QStringLiteral("*.vrq")},
                                          QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString dest = QDir(target).filePath(f.fileName());
        if (QFileInfo::exists(dest)) continue;
        QByteArray bytes;
        if (!ReadRegularFile(f.absoluteFilePath(), MaxSampleBytes, bytes).ok) continue;
        // Written whole or not at all: a half copy would pass for the user's own.
        QString why;
        if (!WriteWholeFile(dest, bytes, &why)) {
            if (failure && failure->file.isEmpty()) *failure = {dest, why};
            continue;
        }
        // A shipped file may be read-only; the user's copy is not.
        QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        ++copied;
    }
    return copied;
}

} // namespace vx
