#pragma once
// What a dialog asks of the main window without knowing it: to be centred
// over it, to print a table through it, to drop a study's node from its
// tree. The main window plugs itself in when it is made; without one (a
// dialog tested alone, the dictionary's scratch windows) the calls do
// nothing.

#include <QString>
#include <functional>

class QWidget;

namespace vx {

class FlexGrid;

struct MainWindowLink {
    // The main window in use, or null.
    std::function<QWidget*()> window;
    // Prints a design table shown in another window, as the view "Design".
    std::function<void(const FlexGrid&)> printGrid;
    // Takes the tree node of that key out of the problem tree; false when
    // the tree has no such node.
    std::function<bool(const QString& key)> removeTreeNode;
    // Holds off (true) or gives back (false) the commands that could change
    // or close the document; see DocumentHold.
    std::function<void(bool on)> holdCommands;
};

void SetMainWindowLink(MainWindowLink link);

// The main window in use, or null.
QWidget* MainWindow();
// Centres the form over the main window, when there is one.
void CentreOverMainWindow(QWidget* form);
// Prints the grid as the design view, when there is a main window.
void PrintGridThroughMainWindow(const FlexGrid& grid);
// What removes a node from the main window's tree; null without a main
// window.
std::function<bool(const QString& key)> MainWindowNodeRemover();

// Held while a long computation runs on the user-interface thread and lets
// the pending events through: the main window then holds off the commands
// that could change or close the document under it (tree, menus, toolbar,
// the pane's grid and chart, the close box) and gives them back when the
// last hold ends. Holds nest.
class DocumentHold {
public:
    DocumentHold();
    ~DocumentHold();
    DocumentHold(const DocumentHold&) = delete;
    DocumentHold& operator=(const DocumentHold&) = delete;
    // Whether a hold is in force.
    static bool active();
};

} // namespace vx
