#pragma once
// The program's icon: the drawing that the desktop entry also shows, built
// into the program. The sizes the window manager takes are drawn on another
// core from the moment the icon is made; other sizes when first asked for.

#include <QIcon>

namespace vx {

QIcon programIcon();

} // namespace vx
