#pragma once
// Registers the program's windows with the window registry, so that the
// language dictionary can record their captions: each folder's own
// registration, then the main window's windows.

namespace vx {

void RegisterProgramWindows();

} // namespace vx
