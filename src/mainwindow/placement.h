#pragma once
// Where the main window comes back: the stored rectangle when the window can
// be seen and reached there, else a rectangle on the primary screen.

#include <QList>
#include <QRect>

namespace vx {

// The smallest window the stored size may give; a smaller or missing size
// gives the default size.
inline constexpr int MinPlacedWidth = 200;
inline constexpr int MinPlacedHeight = 150;

// wanted: the stored rectangle (client area, pixels). screens: the available
// area of every screen, the primary one first. A rectangle whose top edge
// (where the title bar is grabbed) lies on no screen, or that shows too
// little of itself on every screen, is moved to the centre of the primary
// screen, its size cut to fit.
QRect visiblePlacement(const QRect& wanted, const QList<QRect>& screens);

} // namespace vx
