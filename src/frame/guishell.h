#pragma once
// Plugs the windows into start-up and the frame's services: message boxes
// when there is a display to show them on, the Save As dialog, the main
// window's placement, the cue-card window and the end of the event loop.

namespace vx {

// True unless Qt runs without a visible screen (offscreen or minimal platform).
bool displayAvailable();

void installGuiShell();

} // namespace vx
