#include "mainwindow/placement.h"

#include <algorithm>

namespace vx {

namespace {

// How much of the window must show on one screen, and how much of its top
// edge, for the user to see it and drag it back.
constexpr int MinVisibleWidth = 100;
constexpr int MinVisibleHeight = 50;

bool reachable(const QRect& r, const QRect& screen) {
    const QRect shown = r.intersected(screen);
    if (shown.width() < std::min(r.width(), MinVisibleWidth) ||
        shown.height() < std::min(r.height(), MinVisibleHeight))
        return false;
    // The top edge itself must lie on this screen, or the title bar is lost.
    return r.top() >= screen.top() && r.top() < screen.bottom() - MinVisibleHeight / 2;
}

} // namespace

QRect visiblePlacement(const QRect& wanted, const QList<QRect>& screens) {
    if (screens.isEmpty()) return wanted;
    const QRect& primary = screens.front();
    QRect r = wanted;
    if (r.width() < MinPlacedWidth || r.height() < MinPlacedHeight) {
        // No usable size: three quarters of the primary screen where it was.
        r.setSize(QSize(std::max(MinPlacedWidth, primary.width() * 3 / 4),
                        std::max(MinPlacedHeight, primary.height() * 3 / 4)));
    }
    for (const QRect& screen : screens)
        if (reachable(r, screen)) return r;
    r.setSize(QSize(std::min(r.width(), primary.width()), std::min(r.height(), primary.height())));
    r.moveCenter(primary.center());
    return r;
}

} // namespace vx
