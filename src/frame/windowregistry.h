#pragma once
// The registry of the program's windows by name: what the language
// dictionary loads to record their captions. Each window is registered by
// the folder that owns it, with a factory that makes one in its design state
// (not shown, its captions in English when translation is off). The names
// are kept in the dictionary's order. A reset of the application state
// empties the registry.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace vx {
class Study;
}

namespace vx {

using WindowFactory = std::function<std::unique_ptr<QWidget>()>;

// The windows whose captions the dictionary records, in its order; a name
// without a factory is a window not built yet.
QStringList DictionaryWindowNames();

void RegisterWindow(const QString& name, WindowFactory factory);
bool IsWindowRegistered(const QString& name);
// The registered names, in the dictionary's order.
QStringList RegisteredWindows();
// A new window of that name; null for a name without a factory.
std::unique_ptr<QWidget> CreateWindow(const QString& name);

// Registers a window that is made over a scratch document (an empty problem
// and an empty study, current and in the dialogs' hands), so that a window
// that works on the open document finds nothing to complain of and shows the
// captions of its design whatever document is open. make gets the scratch
// study.
void RegisterDialog(const QString& name, std::function<QWidget*(Study&)> make);
template <class T> void RegisterDialog(const char* name) {
    RegisterDialog(QString::fromLatin1(name), [](Study&) -> QWidget* { return new T; });
}

// The windows of this folder (frmPrinter). Each window folder registers its
// own through one such function; the main window calls them all.
void RegisterFrameWindows();

} // namespace vx
