/*
 * Registers the frmList class as a dialog under its name string.
 */
#include "guibase/basewindows.h"

#include "frame/windowregistry.h"
#include "guibase/frmlist.h"

namespace vx {

void RegisterGuiBaseWindows() {
    RegisterDialog<frmList>("frmList");
}

} // namespace vx
