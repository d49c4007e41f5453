/*
 * Turns a port code into a serial device path, with a non-empty entry in the user's INI file
 * taking precedence.
 */
#include "gauge/portmap.h"

#include "platform/inifile.h"

#include <QDir>

namespace vx::kvcomm {

QString PortMapFile() {
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(folder + QStringLiteral("/kvComm.INI"));
}

QString PortDevice(int port) {
    if (port < 1 || port > 4) return {};
    const auto mapped =
        IniFile::read(PortMapFile(), QStringLiteral("Ports"), QStringLiteral("Port%1").arg(port));
    if (mapped && !mapped->isEmpty()) return *mapped;
    // Codes count from 1 and ttyS devices from 0, so code 1 gives /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

} // namespace vx::kvcomm
