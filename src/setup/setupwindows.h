#pragma once
// Registers the windows of this folder (the item editors, the quick study and
// the wizard's pages) for the dictionary.

namespace vx {

void RegisterSetupWindows();

} // namespace vx
