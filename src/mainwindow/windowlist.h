#pragma once
// Registers the program's windows with the window registry, so that the
// language dictionary can record their captions.

namespace vx {

void RegisterProgramWindows();

} // namespace vx
