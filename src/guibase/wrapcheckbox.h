#pragma once
// WrapCheckBox: a check box whose caption wraps onto further lines within
// the width the layout gives it, as a word-wrapped label does, so that a
// long caption is never cut. The box stands beside the first line; a click
// anywhere on the caption ticks it.

#include <QCheckBox>

namespace vx {

class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // The room the box and its gap to the caption take.
    int boxWidth() const;
    // The caption's place within a width.
    QRect captionRect(int width) const;
    static constexpr int Flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
};

} // namespace vx
