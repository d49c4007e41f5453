#include "platform/chartpane.h"

#include <QMouseEvent>
#include <QPaintEvent>

namespace vx {

namespace {

QImage blankImage(const QSize& size, qreal dpr, const QColor& back) {
    const QSize pixels(std::max(1, qRound(size.width() * dpr)),
                       std::max(1, qRound(size.height() * dpr)));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(back);
    return image;
}

} // namespace

ChartPane::Painter::Painter(ChartPane& pane) : QPainter(&pane.m_image), m_pane(pane) {
    setFont(pane.font());
    setPen(pane.m_foreColor);
}

ChartPane::Painter::~Painter() {
    end();
    m_pane.update();
}

ChartPane::ChartPane(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_image = blankImage(size(), devicePixelRatioF(), m_backColor);
}

void ChartPane::paintImage(const std::function<void(QImage&)>& draw) {
    draw(m_image);
    update();
}

void ChartPane::setBackColor(const QColor& color) {
    m_backColor = color;
    cls();
}

void ChartPane::cls() {
    m_image.fill(m_backColor);
    m_printPos = {};
    update();
}

int ChartPane::textHeight() const {
    return QFontMetrics(font()).height();
}

int ChartPane::lineHeight() const {
    return QFontMetrics(font()).lineSpacing();
}

int ChartPane::textWidth(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text);
}

void ChartPane::printText(const QString& text, bool endLine) {
    {
        Painter p(*this);
        const QFontMetricsF fm(font());
        p.drawText(QPointF(m_printPos.x(), m_printPos.y() + fm.ascent()), text);
    }
    if (endLine)
        m_printPos = QPointF(0, m_printPos.y() + lineHeight());
    else
        m_printPos.rx() += QFontMetricsF(font()).horizontalAdvance(text);
}

void ChartPane::setRubberBand(const QPoint& anchor, const QPoint& corner) {
    m_rubberBand =
        QRect(QPoint(std::min(anchor.x(), corner.x()), std::min(anchor.y(), corner.y())),
              QPoint(std::max(anchor.x(), corner.x()), std::max(anchor.y(), corner.y())));
    update();
}

void ChartPane::clearRubberBand() {
    m_rubberBand = QRect();
    update();
}

void ChartPane::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    p.drawImage(QPoint(0, 0), m_image);
    if (!m_rubberBand.isNull()) {
        // Two pens so the outline shows on dark and light drawings alike.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(m_rubberBand);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(m_rubberBand);
    }
}

void ChartPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QImage grown = blankImage(size(), devicePixelRatioF(), m_backColor);
    {
        QPainter p(&grown);
        p.drawImage(QPointF(0, 0), m_image);
    }
    m_image = grown;
    emit resized(size());
}

void ChartPane::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position());
}

void ChartPane::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), event->modifiers(), event->position());
}

void ChartPane::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position());
}

} // namespace vx
