#pragma once
// The texts of a drawn page as the screen measures them, for the tests that
// check that texts keep apart.

#include "charts/measuredrecording.h"
#include "charts/paintercanvas.h"

#include <QImage>
#include <QRect>
#include <algorithm>

namespace vx::test {

// A text as the page holds it: its glyphs' box as the screen measures it,
// the font's height with four fifths of it above the baseline (a font's
// cell also holds its leading).
struct PageText {
    const CanvasOp* op;
    QRect box;
};

inline QRect measuredBox(const CanvasOp& op) {
    static QImage probe(1, 1, QImage::Format_RGB32);
    const CanvasSize e = measureText(canvasQFont(op.font), &probe, op.text);
    const int h = std::max(1, op.font.height);
    int left = op.a, baseline = op.b + e.ascent;
    if (op.hAlign == TextHAlign::Centre) left -= e.width / 2;
    if (op.hAlign == TextHAlign::Right) left -= e.width;
    if (op.vAlign == TextVAlign::Baseline) baseline = op.b;
    if (op.vAlign == TextVAlign::Bottom) baseline = op.b - (e.height - e.ascent);
    const int up = std::min(e.ascent, h * 4 / 5), down = std::min(e.height - e.ascent, h - h * 4 / 5);
    return QRect(left, baseline - up, e.width, up + down);
}

} // namespace vx::test
