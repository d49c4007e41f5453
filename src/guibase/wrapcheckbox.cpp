/*
 * Measures and paints a check box whose caption wraps. The caption is broken into lines in
 * captionRect, from which heightForWidth takes its height and paintEvent the place to draw, so the
 * measured and the painted text agree. Both size hints choose a width first and then ask
 * heightForWidth for the height that goes with it.
 */
#include "guibase/wrapcheckbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace vx {

namespace {

// The width a caption wraps to when nothing narrower is asked for: about
// sixty average characters, as a dialog's labels are.
constexpr int PreferredChars = 60;

} // namespace

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrapCheckBox::boxWidth() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
}

// The height of 100000 leaves the width as the one limit on the wrapping. The width is held to at
// least 1, so a widget narrower than its box still gives a valid rectangle.
QRect WrapCheckBox::captionRect(int width) const {
    const int left = boxWidth();
    const QRect bounds = fontMetrics().boundingRect(QRect(left, 0, std::max(1, width - left), 100000),
                                                    Flags, text());
    return {left, 0, std::max(1, width - left), bounds.height()};
}

int WrapCheckBox::heightForWidth(int width) const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const int box = style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this);
    return std::max(box, captionRect(width).height()) + 2;
}

// With a preferred width of 420 pixels, a caption of 900 is given 420 and wraps, while one of 80
// is given 80 and stays on one line.
QSize WrapCheckBox::sizeHint() const {
    const int whole = fontMetrics().horizontalAdvance(text());
    const int preferred = fontMetrics().averageCharWidth() * PreferredChars;
    const int width = boxWidth() + std::min(whole, preferred) + 2;
    return {width, heightForWidth(width)};
}

QSize WrapCheckBox::minimumSizeHint() const {
    // The longest word still fits on a line of its own.
    int word = 0;
    for (const QString& w : text().split(u' ', Qt::SkipEmptyParts))
        word = std::max(word, fontMetrics().horizontalAdvance(w));
    const int width = boxWidth() + word + 2;
    return {width, heightForWidth(width)};
}

bool WrapCheckBox::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void WrapCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The box beside the first line of the caption.
    const int line = std::max(fontMetrics().height(),
                              style()->pixelMetric(QStyle::PM_IndicatorHeight, &opt, this));
    QStyleOptionButton box = opt;
    // Without its text the style draws the box alone; the caption is drawn separately below,
    // wrapped.
    box.text.clear();
    box.state &= ~QStyle::State_HasFocus; // the caption shows the focus
    box.rect = QRect(0, 1, width(), line);
    p.drawControl(QStyle::CE_CheckBox, box);
    // Centres the first text line on the box: an indicator 20 high beside a font 16 high moves the
    // caption down by 1 + 2 = 3.
    const QRect caption = captionRect(width()).translated(0, 1 + (line - fontMetrics().height()) / 2);
    p.drawItemText(caption, Flags, opt.palette, isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-1, 0, 1, 0);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace vx
