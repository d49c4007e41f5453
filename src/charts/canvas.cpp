/*
 * Holds the geometry and text fitting that do not depend on the drawing target. Text is measured
 * through the canvas's current font, so the font must be set before elided, textBoxLines or
 * drawTextBox is called. Turned boxes are passed around as four corners in order, which
 * boxesOverlap relies on to find the edges, while segments are tested by clipping them to an
 * upright box.
 */
#include "charts/canvas.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

const QString Ellipsis = QStringLiteral("...");

} // namespace

QString elided(Canvas& canvas, const QString& text, int32_t width, bool force) {
    if (!force && canvas.textExtent(text).width <= width) return text;
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 3 and hi 4, mid is 4, whereas rounding down
        // would give 3 again and again. If not even the dots fit, lo ends at 0 and the dots are
        // returned alone.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (canvas.textExtent(text.left(mid) + Ellipsis).width <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + Ellipsis;
}

std::array<QPointF, 4> turnedCorners(int32_t x, int32_t y, double left, double top, int32_t width,
                                     int32_t height, int32_t escapement) {
    const double a = escapement * M_PI / 1800.0;
    const auto at = [&](double s, double n) {
        // s runs along the text and n down across it; the sine is subtracted from y because y
        // grows downwards. At an escapement of 900, a point s along the text lands at (x, y - s),
        // straight up.
        return QPointF(x + s * std::cos(a) + n * std::sin(a), y - s * std::sin(a) + n * std::cos(a));
    };
    return {at(left, top), at(left + width, top), at(left + width, top + height),
            at(left, top + height)};
}

QRect turnedBounds(int32_t x, int32_t y, double left, double top, int32_t width, int32_t height,
                   int32_t escapement) {
    double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
    for (const QPointF& p : turnedCorners(x, y, left, top, width, height, escapement)) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    // The edges are rounded first and the size taken from them: 0.4 to 10.6 gives 0 to 11, width
    // 11.
    const auto l = static_cast<int>(std::lround(x0)), t = static_cast<int>(std::lround(y0));
    return QRect(l, t, static_cast<int>(std::lround(x1)) - l, static_cast<int>(std::lround(y1)) - t);
}

std::array<QPointF, 4> rectCorners(const QRect& r) {
    // Uses left plus width because QRect::right() is one less: left 10 and width 5 give 15 here,
    // not 14.
    const double l = r.left(), t = r.top(), w = r.width(), h = r.height();
    return {QPointF(l, t), QPointF(l + w, t), QPointF(l + w, t + h), QPointF(l, t + h)};
}

bool clipSegment(double& x0, double& y0, double& x1, double& y1, double left, double top,
                 double right, double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // Each call narrows the part t0 .. t1 of the segment that is still inside. A negative p means
    // the segment enters across that edge, a positive one that it leaves, and zero that it runs
    // parallel. From (0, 5) to (20, 5) in a box 5 .. 15 by 0 .. 10, t0 becomes 0.25 and t1 0.75.
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 - left) || !edge(dx, right - x0) || !edge(-dy, y0 - top) ||
        !edge(dy, bottom - y0))
        return false;
    // The end is worked out first, because it needs the start that the last two lines overwrite.
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = x0 + t0 * dx;
    y0 = y0 + t0 * dy;
    return true;
}

bool segmentCrosses(QPoint a, QPoint b, const QRect& box) {
    if (box.isEmpty()) return false;
    double x0 = a.x(), y0 = a.y(), x1 = b.x(), y1 = b.y();
    return clipSegment(x0, y0, x1, y1, box.left(), box.top(), box.right(), box.bottom());
}

bool boxesOverlap(const std::array<QPointF, 4>& a, const std::array<QPointF, 4>& b, double slack) {
    // Separated along the normal of some edge of either: apart.
    for (const auto* box : {&a, &b})
        for (size_t i = 0; i < 4; ++i) {
            const QPointF e = (*box)[(i + 1) % 4] - (*box)[i];
            const double len = std::hypot(e.x(), e.y());
            // An edge without length has no normal to test along.
            if (len == 0) continue;
            const QPointF n(-e.y() / len, e.x() / len);
            double aLo = 1e18, aHi = -1e18, bLo = 1e18, bHi = -1e18;
            for (const QPointF& p : a) {
                aLo = std::min(aLo, QPointF::dotProduct(p, n));
                aHi = std::max(aHi, QPointF::dotProduct(p, n));
            }
            for (const QPointF& p : b) {
                bLo = std::min(bLo, QPointF::dotProduct(p, n));
                bHi = std::max(bHi, QPointF::dotProduct(p, n));
            }
            // With slack 1, spans 0 .. 10 and 9 .. 20 share just 1 and count as apart.
            if (std::min(aHi, bHi) - std::max(aLo, bLo) <= slack) return false;
        }
    return true;
}

std::vector<QString> textBoxLines(Canvas& canvas, int32_t width, int32_t height,
                                  const QString& text) {
    std::vector<QString> lines;
    const int32_t lineHeight = std::max(1, canvas.textExtent(QStringLiteral("Ag")).height);
    const int32_t maxLines = height / lineHeight;
    if (maxLines < 1 || width < 1) return lines;

    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text.split(breaks)) {
        QString line;
        bool hasWord = false;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString joined = hasWord ? line + u' ' + word : word;
            if (canvas.textExtent(joined).width <= width) {
                line = joined;
                hasWord = true;
                continue;
            }
            if (hasWord) lines.push_back(line);
            line = elided(canvas, word, width);
            hasWord = true;
        }
        // An empty paragraph adds an empty line, so blank lines in the text keep their height.
        lines.push_back(line);
        // Stops only once there is a line too many, which is the proof that text was left out.
        if (static_cast<int32_t>(lines.size()) > maxLines) break;
    }
    const bool cut = static_cast<int32_t>(lines.size()) > maxLines;
    if (cut) lines.resize(static_cast<size_t>(maxLines));
    // Forced, since the last line kept may fit the width and would otherwise show no dots.
    if (cut) lines.back() = elided(canvas, lines.back(), width, true);
    return lines;
}

void Canvas::drawTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         const QString& text) {
    const std::vector<QString> lines = textBoxLines(*this, right - left, bottom - top, text);
    if (lines.empty()) return;
    // Must match the line height in textBoxLines, which decided how many lines fit.
    const int32_t lineHeight = std::max(1, textExtent(QStringLiteral("Ag")).height);
    save();
    setTextAlign(TextHAlign::Left, TextVAlign::Top);
    int32_t y = top;
    for (const QString& line : lines) {
        textOut(left, y, line);
        y += lineHeight;
    }
    restore();
}

} // namespace vx
