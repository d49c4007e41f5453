#pragma once
// The device file of each of the reader's four port codes. The defaults are
// /dev/ttyS0 to /dev/ttyS3; the user maps a code elsewhere in kvComm.INI of
// the per-user config folder ($XDG_CONFIG_HOME, default ~/.config):
//   [Ports]
//   Port1=/dev/ttyUSB0

#include <QString>

namespace vx::kvcomm {

// The settings file of the port map.
QString PortMapFile();

// The device file of port code 1 to 4, read from the map each time so an
// edited file counts at the next opening; empty for any other code.
QString PortDevice(int port);

} // namespace vx::kvcomm
