#pragma once
// ChartPane: a drawing surface that keeps what was drawn on it.
//
// Behind the widget lies an image of its size; everything is drawn into the
// image (through a ChartPane::Painter or printText) and the widget shows the
// image, so a covered or repainted pane needs no redrawing by its owner. When
// the widget grows, the image grows with it: the old drawing stays at the top
// left and the new area gets the background colour; resized() then tells the
// owner, who may draw the page again for the new size.
//
// Like a printed page, the pane has a current font (the widget's font), a
// drawing colour, a background colour and a print position; printText writes
// at the print position and moves it on. Coordinates are pixels.
//
// A selection outline (setRubberBand) is shown over the drawing without
// touching the image, so clearing it leaves the drawing exactly as it was.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace vx {

class ChartPane : public QWidget {
    Q_OBJECT
public:
    // A QPainter on the pane's image, set up with the pane's font and drawing
    // colour. The pane shows the result when the painter goes out of scope.
    // Only one may exist at a time.
    class Painter : public QPainter {
    public:
        explicit Painter(ChartPane& pane);
        ~Painter();
        Painter(const Painter&) = delete;
        Painter& operator=(const Painter&) = delete;

    private:
        ChartPane& m_pane;
    };

    explicit ChartPane(QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // Lets draw paint on the image itself (for painters of its own, such as
    // the chart engine's); the pane then shows the result.
    void paintImage(const std::function<void(QImage&)>& draw);

    QColor backColor() const { return m_backColor; }
    // Setting the background clears the pane to it.
    void setBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }

    // Fills the image with the background colour and puts the print position
    // at the top left.
    void cls();

    QPointF printPosition() const { return m_printPos; }
    void setPrintPosition(const QPointF& pos) { m_printPos = pos; }
    // Writes text at the print position in the current font and drawing
    // colour; then moves the position to the text's end, or with endLine to
    // the start of the next line.
    void printText(const QString& text, bool endLine = true);
    // The height of a text line of the current font, without the leading
    // between lines, and the distance from one printed line to the next.
    int textHeight() const;
    int lineHeight() const;
    int textWidth(const QString& text) const;

    // The outline from one corner point to the opposite one, in any order.
    void setRubberBand(const QPoint& anchor, const QPoint& corner);
    void clearRubberBand();
    QRect rubberBand() const { return m_rubberBand; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPointF& pos);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPointF& pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPointF& pos);
    void resized(const QSize& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QColor m_backColor = Qt::white;
    QColor m_foreColor = Qt::black;
    QPointF m_printPos;
    QRect m_rubberBand;
};

} // namespace vx
