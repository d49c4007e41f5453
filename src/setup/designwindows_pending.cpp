// TEMPORARY: stands in for the design selection table and the design viewer
// until they arrive; delete this file when they are merged. Both say plainly
// that they are not there yet and change nothing.

#include "designs/designwindows.h"
#include "platform/msgbox.h"

namespace vx {

bool ShowDesignSelection(QWidget*) {
    InfoBox(QStringLiteral("The design selection is not available yet."));
    return false;
}

void ShowDesignViewer(QWidget*, bool) {
    InfoBox(QStringLiteral("The design viewer is not available yet."));
}

} // namespace vx
