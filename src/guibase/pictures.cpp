#include "guibase/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <future>
#include <map>
#include <system_error>
#include <vector>
#include <iterator>

namespace vx {

namespace {

// Every picture is drawn on a 32 x 32 grid and handed out at 16, 24 and 32
// pixels.
using Drawing = std::function<void(QPainter&)>;
constexpr int DrawnSizes[] = {16, 24, 32};

// Drawn into an image, which another thread may draw as well (a pixmap
// belongs to the thread of the display); the pixmap made of it is the same.
QImage drawnImage(const Drawing& draw, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p);
    p.end();
    return image;
}

// The side drawn for a size asked: the smallest drawn side of at least its
// area, else the largest.
int drawnSide(const QSize& size) {
    const qint64 area = qint64(size.width()) * size.height();
    for (int s : DrawnSizes)
        if (qint64(s) * s >= area) return s;
    return std::end(DrawnSizes)[-1];
}

// Pictures drawn on another core: each picture's images by side.
using DrawnImages = std::vector<std::map<int, QImage>>;

// A picture's place among pictures being drawn on another core, its images
// taken when it is first painted at their sides.
struct Ahead {
    std::shared_future<DrawnImages> all;
    std::size_t index = 0;
};

// A drawn picture whose pixmaps are made when they are first painted, one
// size at a time, not when the window that holds it is built: the main
// window holds a few dozen pictures and shows each at one size.
//
// The pixmaps are handed to Qt's own icon engine, which picks for a size
// the smallest pixmap of at least that area (else the largest) and scales
// it down to fit. Drawing that one before asking gives what the icon with
// every size drawn would give: no smaller pixmap is big enough, and any
// larger one is farther away.
class LazyDrawnEngine final : public QIconEngine {
public:
    explicit LazyDrawnEngine(Drawing draw, Ahead ahead = {})
        : m_draw(std::move(draw)), m_ahead(std::move(ahead)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        iconFor(rect.size() * ratio).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The icon asks its pixmaps for the size in device pixels on a
        // scaled screen: that size is drawn too.
        iconFor(size * qApp->devicePixelRatio());
        return iconFor(size).pixmap(size, mode, state);
    }
    // Sizes are answered without drawing (a tree asks them of every row it
    // lays out), as the drawn icon would answer them: its largest square,
    // fitted into the size asked when that is smaller.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize actual(Largest, Largest);
        return Largest > size.width() || Largest > size.height()
                   ? actual.scaled(size, Qt::KeepAspectRatio)
                   : actual;
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        // The pixmaps are added for the normal, off state only.
        if (mode != QIcon::Normal || state != QIcon::Off) return {};
        QList<QSize> sizes;
        for (int side : DrawnSizes) sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine* clone() const override { return new LazyDrawnEngine(*this); }
    QString key() const override { return QStringLiteral("vx-drawn"); }

private:
    static constexpr int Largest = std::end(DrawnSizes)[-1];

    const QIcon& iconFor(const QSize& size) {
        const int side = drawnSide(size);
        if (!m_sides.contains(side)) {
            m_sides << side;
            QImage image;
            if (m_ahead.all.valid()) {
                const std::map<int, QImage>& drawn = m_ahead.all.get().at(m_ahead.index);
                if (const auto it = drawn.find(side); it != drawn.end()) image = it->second;
            }
            if (image.isNull()) image = drawnImage(m_draw, side);
            m_icon.addPixmap(QPixmap::fromImage(image));
        }
        return m_icon;
    }

    Drawing m_draw;
    Ahead m_ahead;      // the sides being drawn on another core
    QIcon m_icon;       // the sizes drawn so far
    QList<int> m_sides; // their sides
};

const QColor Ink(40, 40, 40);
const QColor Paper(250, 250, 245);
const QColor Blue(40, 90, 170);
const QColor Green(40, 140, 70);
const QColor Red(190, 50, 40);
const QColor Amber(225, 160, 30);

QPen pen(const QColor& c, double w = 2.0) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter& p, bool lines = false) {
    QPainterPath path;
    path.moveTo(6, 2);
    path.lineTo(20, 2);
    path.lineTo(26, 8);
    path.lineTo(26, 30);
    path.lineTo(6, 30);
    path.closeSubpath();
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(20, 2), QPointF(20, 8), QPointF(26, 8)}));
    if (lines) {
        p.setPen(pen(Blue, 1.5));
        for (int y = 13; y <= 25; y += 4)
            p.drawLine(10, y, 22, y);
    }
}

void table(QPainter& p, const QColor& head) {
    p.setPen(pen(Ink, 1.5));
    p.setBrush(Paper);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.fillRect(QRectF(4, 6, 24, 5), head);
    for (int y : {11, 16, 21})
        p.drawLine(3, y, 29, y);
    for (int x : {12, 20})
        p.drawLine(x, 5, x, 27);
}

void magnifier(QPainter& p, double cx, double cy) {
    p.setPen(pen(Ink, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(cx, cy), 7, 7);
    p.drawLine(QPointF(cx + 5, cy + 5), QPointF(cx + 11, cy + 11));
}

void plus(QPainter& p, double cx, double cy, const QColor& c) {
    p.setPen(pen(c, 3));
    p.drawLine(QPointF(cx - 4, cy), QPointF(cx + 4, cy));
    p.drawLine(QPointF(cx, cy - 4), QPointF(cx, cy + 4));
}

void treeShape(QPainter& p) {
    p.setPen(pen(Ink, 1.5));
    p.drawLine(6, 8, 6, 26);
    p.drawLine(6, 16, 11, 16);
    p.drawLine(6, 26, 11, 26);
    p.setBrush(Blue);
    p.drawRect(QRectF(2, 3, 8, 6));
    p.setBrush(Amber);
    p.drawRect(QRectF(11, 13, 7, 6));
    p.drawRect(QRectF(11, 23, 7, 6));
}

void arrow(QPainter& p, bool right, const QColor& c) {
    p.setPen(pen(c, 3));
    const double y = 8;
    if (right) {
        p.drawLine(QPointF(18, y), QPointF(29, y));
        p.drawPolyline(QPolygonF({QPointF(25, y - 4), QPointF(29, y), QPointF(25, y + 4)}));
    } else {
        p.drawLine(QPointF(18, y), QPointF(29, y));
        p.drawPolyline(QPolygonF({QPointF(22, y - 4), QPointF(18, y), QPointF(22, y + 4)}));
    }
}

Drawing toolDrawing(const QString& key) {
    if (key == u"New") return [](QPainter& p) { page(p); };
    if (key == u"Open")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Amber.darker(115));
            p.drawPolygon(QPolygonF({QPointF(2, 8), QPointF(11, 8), QPointF(14, 11),
                                     QPointF(28, 11), QPointF(28, 27), QPointF(2, 27)}));
            p.setBrush(Amber);
            p.drawPolygon(
                QPolygonF({QPointF(6, 15), QPointF(31, 15), QPointF(27, 27), QPointF(2, 27)}));
        };
    if (key == u"Save")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Blue);
            p.drawRect(QRectF(3, 3, 26, 26));
            p.setBrush(Paper);
            p.drawRect(QRectF(8, 3, 16, 10));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(8, 18, 16, 11));
            p.fillRect(QRectF(18, 5, 4, 6), Ink);
        };
    if (key == u"Print")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Paper);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(170, 170, 175));
            p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
            p.setBrush(Paper);
            p.drawRect(QRectF(9, 20, 14, 9));
            p.fillRect(QRectF(24, 15, 3, 2), Green);
        };
    if (key == u"AddLog")
        return [](QPainter& p) {
            page(p, true);
            p.setBrush(Qt::NoBrush);
            plus(p, 24, 24, Green);
        };
    if (key == u"ViewLog")
        return [](QPainter& p) {
            page(p, true);
            magnifier(p, 18, 18);
        };
    if (key == u"Quick")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Amber);
            p.drawPolygon(QPolygonF({QPointF(18, 2), QPointF(7, 18), QPointF(15, 18),
                                     QPointF(12, 30), QPointF(25, 12), QPointF(17, 12)}));
        };
    if (key == u"Toggle")
        return [](QPainter& p) {
            table(p, QColor(200, 200, 200));
            p.fillRect(QRectF(4, 12, 8, 15), QColor(120, 160, 220, 160));
        };
    if (key == u"TreeYes")
        return [](QPainter& p) {
            treeShape(p);
            arrow(p, true, Green);
        };
    if (key == u"TreeNo")
        return [](QPainter& p) {
            treeShape(p);
            arrow(p, false, Red);
        };
    if (key == u"ViewDes")
        return [](QPainter& p) {
            table(p, Blue);
            p.setPen(pen(Red, 2));
            p.drawLine(14, 19, 18, 19);
            p.drawLine(22, 24, 26, 24);
            p.drawLine(24, 22, 24, 26);
        };
    if (key == u"UnZoom")
        return [](QPainter& p) {
            magnifier(p, 13, 13);
            p.setPen(pen(Ink, 2.5));
            p.drawLine(9, 13, 17, 13);
        };
    if (key == u"EraseLabels")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(235, 120, 140));
            p.drawPolygon(
                QPolygonF({QPointF(14, 6), QPointF(28, 14), QPointF(20, 26), QPointF(6, 18)}));
            p.setBrush(Paper);
            p.drawPolygon(
                QPolygonF({QPointF(6, 18), QPointF(13, 22), QPointF(9, 28), QPointF(2, 24)}));
        };
    if (key == u"AddLabel")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(255, 250, 200));
            p.drawRect(QRectF(2, 6, 22, 14));
            QFont f;
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(2, 6, 22, 14), Qt::AlignCenter, QStringLiteral("Ab"));
            plus(p, 25, 25, Green);
        };
    if (key == u"CueCard")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(255, 250, 190));
            p.drawRect(QRectF(3, 5, 26, 22));
            QFont f;
            f.setPixelSize(18);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Blue);
            p.drawText(QRectF(3, 5, 26, 22), Qt::AlignCenter, QStringLiteral("?"));
        };
    return {};
}

Drawing treeDrawing(const QString& key) {
    if (key == u"problem")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(190, 150, 100));
            p.drawRoundedRect(QRectF(5, 4, 22, 26), 2, 2);
            p.setBrush(Paper);
            p.drawRect(QRectF(8, 8, 16, 19));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(11, 2, 10, 5));
            p.setPen(pen(Blue, 1.5));
            for (int y = 13; y <= 23; y += 5)
                p.drawLine(11, y, 21, y);
        };
    if (key == u"factor")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(210, 210, 215));
            p.drawEllipse(QPointF(16, 17), 12, 12);
            p.setPen(pen(Red, 3));
            p.drawLine(QPointF(16, 17), QPointF(23, 9));
            p.setPen(pen(Ink, 1.5));
            p.drawLine(QPointF(4, 4), QPointF(7, 7));
            p.drawLine(QPointF(28, 4), QPointF(25, 7));
        };
    if (key == u"respvar")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Paper);
            p.drawChord(QRectF(3, 6, 26, 26), 0, 180 * 16);
            p.drawLine(3, 19, 29, 19);
            p.setPen(pen(Green, 3));
            p.drawLine(QPointF(16, 19), QPointF(9, 11));
        };
    if (key == u"study")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.setBrush(QColor(200, 230, 240));
            p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20, 3), QPointF(20, 12),
                                     QPointF(28, 28), QPointF(4, 28), QPointF(12, 12)}));
            p.setBrush(Green);
            p.drawPolygon(
                QPolygonF({QPointF(8, 20), QPointF(24, 20), QPointF(28, 28), QPointF(4, 28)}));
        };
    if (key == u"lock")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 3));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(9, 3, 14, 18), 0, 180 * 16);
            p.drawLine(9, 12, 9, 15);
            p.drawLine(23, 12, 23, 15);
            p.setPen(pen(Ink, 1.5));
            p.setBrush(Amber);
            p.drawRect(QRectF(5, 14, 22, 16));
            p.fillRect(QRectF(15, 19, 2, 6), Ink);
        };
    if (key == u"data") return [](QPainter& p) { table(p, Green); };
    if (key == u"graph")
        return [](QPainter& p) {
            p.setPen(pen(Ink, 1.5));
            p.drawLine(4, 3, 4, 28);
            p.drawLine(4, 28, 30, 28);
            p.setPen(pen(Blue, 2.5));
            p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(12, 14), QPointF(18, 19),
                                      QPointF(24, 7), QPointF(29, 11)}));
        };
    if (key == u"report") return [](QPainter& p) { page(p, true); };
    return {};
}

} // namespace

QIcon toolPicture(const QString& key) {
    Drawing d = toolDrawing(key);
    return d ? QIcon(new LazyDrawnEngine(std::move(d))) : QIcon();
}

QList<QIcon> toolPictures(const QStringList& keys, const QSize& shown) {
    std::vector<Drawing> drawings;
    for (const QString& key : keys) drawings.push_back(toolDrawing(key));
    // The sides the pictures are asked for when painted: the size shown, and
    // that size in device pixels on a scaled screen.
    QList<int> sides{drawnSide(shown)};
    const int scaled = drawnSide(shown * qApp->devicePixelRatio());
    if (!sides.contains(scaled)) sides << scaled;

    std::shared_future<DrawnImages> all;
    try {
        all = std::async(std::launch::async, [drawings, sides] {
                  DrawnImages out(drawings.size());
                  for (std::size_t i = 0; i < drawings.size(); ++i)
                      if (drawings[i])
                          for (int side : sides) out[i][side] = drawnImage(drawings[i], side);
                  return out;
              }).share();
    } catch (const std::system_error&) {
        // No thread to spare: each picture is drawn when first painted.
    }

    QList<QIcon> icons;
    for (std::size_t i = 0; i < drawings.size(); ++i)
        icons << (drawings[i] ? QIcon(new LazyDrawnEngine(std::move(drawings[i]), {all, i}))
                              : QIcon());
    return icons;
}

QIcon treePicture(const QString& key) {
    Drawing d = treeDrawing(key);
    return d ? QIcon(new LazyDrawnEngine(std::move(d))) : QIcon();
}

QStringList treePictureKeys() {
    return {QStringLiteral("problem"), QStringLiteral("factor"), QStringLiteral("respvar"),
            QStringLiteral("study"),   QStringLiteral("lock"),   QStringLiteral("data"),
            QStringLiteral("graph"),   QStringLiteral("report")};
}

} // namespace vx
