#pragma once
// What start-up, shut-down and the frame's services need of the windows,
// without depending on them: the GUI installs these at start-up, tests install
// their own. An empty hook means "no window": Main then shows nothing, the
// save prompt cannot ask for a file name, and no cue card is shown.

#include <QString>
#include <functional>
#include <optional>

namespace vx {

// The main window's restored rectangle in pixels and its placement flags
// (2: it is to be restored maximised).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int flags = 0;
};

// A Save As question: the dialog's title, start folder, filter, proposed
// name and default extension.
struct SaveAsRequest {
    QString title;
    QString folder;
    QString filter;
    QString fileName;
    QString defaultExtension;
};

struct ShellHooks {
    // Loads and shows the main window, not modally; true when it is up.
    std::function<bool()> showMainWindow;
    // The chosen path, or empty when the user cancelled.
    std::function<QString(const SaveAsRequest&)> askSaveAs;
    // The main window's placement, when there is a main window.
    std::function<std::optional<WindowPlacement>()> mainPlacement;
    // Unloads every window.
    std::function<void()> unloadWindows;
    // Ends the program's event loop.
    std::function<void()> endProgram;
    // Shows the cue card held in the application state: style 0 modeless, 1 modal.
    std::function<void(int style)> showCueCard;
    // True when message boxes can be seen by someone.
    std::function<bool()> hasDisplay;
};

ShellHooks& shellHooks();

} // namespace vx
