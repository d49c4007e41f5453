/*
 * Keeps one process-wide set of main-window callbacks and a count of live DocumentHold objects,
 * both in function-local statics.
 */
#include "guibase/mainwindowlink.h"

#include "frame/formhelpers.h"

namespace vx {

namespace {

MainWindowLink& link() {
    static MainWindowLink l;
    return l;
}

int& holds() {
    static int n = 0;
    return n;
}

void tellHold(bool on) {
    if (MainWindow() && link().holdCommands) link().holdCommands(on);
}

} // namespace

void SetMainWindowLink(MainWindowLink l) {
    link() = std::move(l);
}

QWidget* MainWindow() {
    return link().window ? link().window() : nullptr;
}

void CentreOverMainWindow(QWidget* form) {
    if (const QWidget* main = MainWindow()) CentreForm(form, main);
}

void PrintGridThroughMainWindow(const FlexGrid& grid) {
    if (MainWindow() && link().printGrid) link().printGrid(grid);
}

std::function<bool(const QString& key)> MainWindowNodeRemover() {
    if (!MainWindow()) return nullptr;
    return link().removeTreeNode;
}

DocumentHold::DocumentHold() {
    // Only the start of the first hold and the end of the last are passed on: with two nested
    // holds, ending the inner one takes the count from 2 to 1 and tells the main window nothing.
    if (holds()++ == 0) tellHold(true);
}

DocumentHold::~DocumentHold() {
    if (--holds() == 0) tellHold(false);
}

bool DocumentHold::active() {
    return holds() > 0;
}

} // namespace vx
