#pragma once
// What start-up, shut-down and the frame's services need of the windows,
// without depending on them: the GUI installs these at start-up, tests install
// their own. An empty hook means "no window": Main then shows nothing, no
// file dialog can ask for a file name, and no cue card or help page is shown.

#include <QColor>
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

// What a file dialog is asked: an open dialog for an existing file, or a
// save dialog; its title, start folder, filter, proposed name and default
// extension (".VRQ"). A save dialog asks before replacing a file only when
// confirmOverwrite is set; otherwise the caller asks in its own words.
// When chosenFilter is set, the dialog writes there the filter entry the
// user chose ("JPEG (*.JPG *.jpg)"), or leaves it empty when it cannot tell.
struct FileDialogRequest {
    bool save = false;
    bool confirmOverwrite = false;
    QString title;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultExtension;
    QString* chosenFilter = nullptr;
};

struct ShellHooks {
    // Loads and shows the main window, not modally; true when it is up.
    std::function<bool()> showMainWindow;
    // Builds the main window ahead, unshown, while start-up still checks its
    // files; showMainWindow then takes it. dropMainWindow discards one built
    // but never taken, when start-up fails. Either may be left empty.
    std::function<void()> prepareMainWindow;
    std::function<void()> dropMainWindow;
    // Shows a file dialog: the chosen path, or empty when the user cancelled.
    std::function<QString(const FileDialogRequest&)> askFile;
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
    // Shows the help page of a context number (the F1 key of a window; 0 the
    // contents) in the help window.
    std::function<void(int context)> showHelp;
    // Shows a colour dialog that starts on `initial`: the colour chosen, or an
    // invalid colour when the user cancelled.
    std::function<QColor(const QColor& initial)> askColour;
    // Runs a task once the main window's first picture is on the screen, so
    // that start-up's own writing does not hold the picture up; empty (or
    // with no main window) the task runs at once.
    std::function<void(std::function<void()>)> afterFirstPicture;
    // Why the document may not be written now, or empty: the main window's
    // data grid holds rows that were runs and a save would lose them.
    std::function<QString()> saveRefusal;
};

ShellHooks& shellHooks();

} // namespace vx
