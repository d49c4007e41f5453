#pragma once
// Registers the windows of this folder (frmList) for the dictionary.

namespace vx {

void RegisterGuiBaseWindows();

} // namespace vx
