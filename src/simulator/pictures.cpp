/*
 * Paints the simulator's pictures with QPainter, so no image files are needed. A background goes
 * from tile, which picks the pattern, through tileBackground into the widget's palette, and Qt
 * repeats it over the area. The switch pictures and the icon are drawn on pixmaps of their own,
 * the icon once for each size that appIcon collects. No state is kept between calls, but pixmaps
 * need the application object to exist first.
 */
#include "simulator/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRadialGradient>
#include <QWidget>
#include <cmath>

namespace mockmill::pictures {

namespace {

// Steel tread plate: raised diagonal ribs on grey.
QPixmap treadPlate(QColor base) {
    QPixmap pm(48, 48);
    pm.fill(base);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws a rib around the origin after moving and turning the painter; save and restore keep
    // one rib's turn from adding to the next. The dark copy, shifted by 0.8, goes first, so the
    // light one leaves just a thin edge of it visible.
    const auto rib = [&](QPointF c, double angle) {
        p.save();
        p.translate(c);
        p.rotate(angle);
        const QRectF r(-9, -2.2, 18, 4.4);
        p.setPen(Qt::NoPen);
        p.setBrush(base.darker(125));
        p.drawRoundedRect(r.translated(0.8, 0.8), 2.2, 2.2);
        p.setBrush(base.lighter(118));
        p.drawRoundedRect(r, 2.2, 2.2);
        p.restore();
    };
    // Two rows of ribs leaning opposite ways; the pattern repeats at 48.
    for (int y = 0; y <= 48; y += 24)
        for (int x = 0; x <= 48; x += 24) {
            // The loops include 48 as well as 0, so a rib on the seam is drawn at both edges and
            // its two halves meet when the tile repeats.
            rib(QPointF(x, y), 45);
            rib(QPointF(x + 12, y + 12), -45);
        }
    return pm;
}

// Squared paper, for the dialog that explains the design.
QPixmap squaredPaper() {
    QPixmap pm(40, 40);
    pm.fill(QColor(0xF4, 0xF1, 0xE6));
    QPainter p(&pm);
    p.setPen(QColor(0xC9, 0xD6, 0xE8));
    // The lines stand at 0, 8, 16, 24 and 32; the next tile's first line falls at 40, which keeps
    // the spacing of 8 across the seam.
    for (int i = 0; i < 40; i += 8) {
        p.drawLine(i, 0, i, 39);
        p.drawLine(0, i, 39, i);
    }
    p.setPen(QColor(0xA8, 0xBC, 0xDA));
    // Drawn over the paler lines at the tile's top and left edges, which marks off every fifth
    // square once tiled.
    p.drawLine(0, 0, 39, 0);
    p.drawLine(0, 0, 0, 39);
    return pm;
}

// Green baize with a fine diagonal weave.
QPixmap baize() {
    QPixmap pm(16, 16);
    const QColor base(0x1F, 0x5A, 0x2A);
    pm.fill(base);
    QPainter p(&pm);
    p.setPen(base.lighter(112));
    // Starting at -16 brings in the diagonals that enter from the left edge. The step of 4 divides
    // the tile's 16, so the lines carry on in the next tile.
    for (int i = -16; i < 16; i += 4)
        p.drawLine(i, 0, i + 16, 16);
    p.setPen(base.darker(112));
    for (int i = 0; i < 32; i += 4)
        p.drawLine(i, 0, i - 16, 16);
    return pm;
}

// Each tooth takes four points, two on the outer radius and then two on the inner. With 8 teeth
// that is 32 points, 11.25 degrees apart. The hole is cut out of the path, so the background shows
// through it.
void drawGear(QPainter& p, QPointF c, double outer, double inner, int teeth, QColor colour) {
    QPainterPath path;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i + 0.5) * M_PI * 2 / (teeth * 4);
        const double r = (i % 4 < 2) ? outer : inner;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, inner * 0.38, inner * 0.38);
    p.setPen(QPen(colour.darker(160), outer / 14));
    p.setBrush(colour);
    p.drawPath(path.subtracted(hole));
}

} // namespace

QPixmap tile(Tile which) {
    switch (which) {
    case Tile::Main:
        return treadPlate(QColor(0xC0, 0xC0, 0xC0));
    case Tile::Classic:
        return squaredPaper();
    case Tile::Settings:
        return baize();
    case Tile::About:
        return treadPlate(QColor(0xA8, 0xB0, 0xBC));
    }
    // Reached only for a value outside the enumeration; the result is a null pixmap.
    return {};
}

void tileBackground(QWidget* w, Tile which) {
    // Starts from the widget's own palette, so its other colours stay as they are.
    QPalette pal = w->palette();
    pal.setBrush(QPalette::Window, QBrush(tile(which)));
    w->setPalette(pal);
    // A child widget does not paint its window brush unless this is on.
    w->setAutoFillBackground(true);
}

QPixmap switchPicture(bool on) {
    QPixmap pm(40, 63);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The mounting plate.
    QLinearGradient plate(0, 0, 40, 63);
    plate.setColorAt(0, QColor(0xE8, 0xE8, 0xE8));
    plate.setColorAt(1, QColor(0x80, 0x80, 0x80));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(2.5, 2.5, 35, 58), 4, 4);

    // The pilot lamp: lit green when on.
    const QPointF lamp(20, 9);
    QRadialGradient glow(lamp, 4.5);
    glow.setColorAt(0, on ? QColor(0xB0, 0xFF, 0xB0) : QColor(0x50, 0x50, 0x50));
    glow.setColorAt(1, on ? QColor(0x00, 0xB0, 0x00) : QColor(0x20, 0x20, 0x20));
    p.setBrush(glow);
    p.drawEllipse(lamp, 4, 4);

    // The nut the lever pivots in.
    const QPointF pivot(20, 36);
    p.setBrush(QColor(0x50, 0x50, 0x50));
    p.drawEllipse(pivot, 8, 8);
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    p.drawEllipse(pivot, 5, 5);

    // The lever, up for on and down for off, with its knob.
    const double tipY = on ? 22 : 52;
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, QPointF(20, tipY));
    // Back to a thin pen, or the knob would get the lever's outline 4 wide. Drawn last, the knob
    // covers the lever's end.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(on ? QColor(0xD0, 0x20, 0x20) : QColor(0x70, 0x10, 0x10));
    p.drawEllipse(QPointF(20, tipY), 4.5, 4.5);
    return pm;
}

QPixmap iconPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gears are laid out on a square of 32 units: at size 64, s is 2 and the large gear's
    // outer radius of 11 becomes 22.
    const double s = size / 32.0;
    drawGear(p, QPointF(12 * s, 13 * s), 11 * s, 8 * s, 8, QColor(0xB0, 0xB0, 0xB8));
    // The small gear overlaps the large one and, being drawn second, lies in front.
    drawGear(p, QPointF(24 * s, 23 * s), 7.5 * s, 5.5 * s, 6, QColor(0xE0, 0xA0, 0x20));
    return pm;
}

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(iconPicture(size));
    return icon;
}

} // namespace mockmill::pictures
