#pragma once
// Registers the windows of this folder (the analyses' option dialogs and the
// study tools' windows) for the dictionary.

namespace vx {

void RegisterAnalysisWindows();

} // namespace vx
