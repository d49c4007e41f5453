#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef VARIDEX_SHARE_DIR
#define VARIDEX_SHARE_DIR "/usr/local/share/varidex"
#endif

namespace vx::paths {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString envFolder(const char* var, const char* fallbackUnderHome) {
    const QString v = qEnvironmentVariable(var);
    if (!v.isEmpty() && QDir::isAbsolutePath(v)) return QDir::cleanPath(v);
    return QDir::cleanPath(QDir::homePath() + u'/' + QLatin1String(fallbackUnderHome));
}
} // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString& folder) { overrideFolder() = folder; }

QString installedShareFolder() {
    return QDir::cleanPath(programFolder() + QStringLiteral("/../share/varidex"));
}

QString findProgramFile(const QString& name) {
    // The installed tree's own share folder before the one the build was
    // configured for, so that a copy installed under any prefix (or moved
    // there whole) reads its own files, never an older installation's.
    for (const QString& folder : {programFolder(), installedShareFolder(),
                                  QStringLiteral(VARIDEX_SHARE_DIR)}) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

QString configFolder() { return envFolder("XDG_CONFIG_HOME", ".config"); }

QString userDataFolder() {
    return envFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/Varidex");
}

QString cacheFolder() {
    return envFolder("XDG_CACHE_HOME", ".cache") + QStringLiteral("/Varidex");
}

QString sampleDataFolder() {
    const QString f = userDataFolder() + QStringLiteral("/SAMPDATA");
    QDir().mkpath(f);
    return f;
}

QString settingsFile() { return configFolder() + QStringLiteral("/Qerdal.INI"); }

} // namespace vx::paths
