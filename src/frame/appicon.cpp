#include "frame/appicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace vx {

namespace {

class SvgIconEngine final : public QIconEngine {
public:
    explicit SvgIconEngine(QString resource) : m_resource(std::move(resource)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QSvgRenderer renderer(m_resource);
        renderer.render(painter, rect);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        // Square, whatever shape was asked for.
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    // The sizes handed to the window manager, each drawn before the window
    // maps: enough for title bars, task lists and switchers.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_resource); }
    QString key() const override { return QStringLiteral("varidex-svg"); }

private:
    QString m_resource;
};

} // namespace

QIcon programIcon() {
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/varidex.svg")));
}

} // namespace vx
