#include "frame/appicon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <future>
#include <map>
#include <memory>

namespace vx {

namespace {

// The sizes handed to the window manager: enough for title bars, task lists
// and switchers.
const QList<QSize> WindowSizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}};

void draw(const QString& resource, QPainter* painter, const QRect& rect) {
    QSvgRenderer renderer(resource);
    renderer.render(painter, rect);
}

QImage drawn(const QString& resource, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(resource, &p, QRect(QPoint(0, 0), size));
    return image;
}

using Drawings = std::map<std::pair<int, int>, QImage>;

class SvgIconEngine final : public QIconEngine {
public:
    // The window manager's sizes are drawn on another core as soon as the
    // icon is made, so that the window does not wait for them when it maps.
    explicit SvgIconEngine(QString resource)
        : m_resource(std::move(resource)),
          m_windowSizes(std::async(std::launch::async, [r = m_resource] {
              Drawings out;
              for (const QSize& s : WindowSizes) out[{s.width(), s.height()}] = drawn(r, s);
              return out;
          }).share()) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        draw(m_resource, painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const Drawings& ready = m_windowSizes.get();
        if (const auto it = ready.find({size.width(), size.height()}); it != ready.end())
            return QPixmap::fromImage(it->second);
        return QPixmap::fromImage(drawn(m_resource, size));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Square, whatever shape was asked for.
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return WindowSizes; }

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("varidex-svg"); }

private:
    SvgIconEngine(const SvgIconEngine&) = default;

    QString m_resource;
    std::shared_future<Drawings> m_windowSizes;
};

} // namespace

QIcon programIcon() {
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/varidex.svg")));
}

} // namespace vx
