#pragma once
// The registry of the program's windows by name: what the language
// dictionary loads to record their captions. Each window is registered by
// the part of the program that owns it, with a factory that makes one in
// its design state (not shown, its captions in English when translation is
// off). The names are kept in the dictionary's order.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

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

} // namespace vx
