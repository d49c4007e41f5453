#pragma once
// Plugs the windows into start-up and the frame's services: message boxes
// when there is a display to show them on, the file dialog, the main
// window's placement, the cue-card window and the end of the event loop.

#include <QString>

namespace vx {

struct FileDialogRequest;

// True unless Qt runs without a visible screen (offscreen or minimal platform).
bool displayAvailable();

// The program's file dialog, modal over the active window: the chosen path,
// or empty when the user cancelled.
QString showFileDialog(const FileDialogRequest& request);

void installGuiShell();
// F1 in any window calls the showHelp hook with the window's help context.
void installHelpKey();

} // namespace vx
