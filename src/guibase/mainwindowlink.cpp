#include "guibase/mainwindowlink.h"

#include "frame/formhelpers.h"

namespace vx {

namespace {

MainWindowLink& link() {
    static MainWindowLink l;
    return l;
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

} // namespace vx
