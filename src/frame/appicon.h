#pragma once
// The program's icon: the drawing that the desktop entry also shows, built
// into the program. Each size is drawn when something first asks for it, so
// start-up pays for no more than the sizes the window manager takes.

#include <QIcon>

namespace vx {

QIcon programIcon();

} // namespace vx
