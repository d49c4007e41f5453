#include "frame/sysinfo.h"

#include <QDir>
#include <QFileInfo>

namespace vx {

QStringList SystemInfoTools() {
    return {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("lshw-gtk")};
}

QString FindSystemInfoTool(const QString& path) {
    const QStringList folders = path.split(u':', Qt::SkipEmptyParts);
    for (const QString& tool : SystemInfoTools())
        for (const QString& folder : folders) {
            // A relative entry would depend on the folder the program was started in.
            if (!QDir::isAbsolutePath(folder)) continue;
            const QFileInfo f(QDir(folder).filePath(tool));
            if (f.isFile() && f.isExecutable()) return f.absoluteFilePath();
        }
    return {};
}

} // namespace vx
