#include "frame/formhelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace vx {

QDialogButtonBox* OkCancelBox(QWidget* parent, QPushButton* ok, QPushButton* cancel,
                              Qt::Orientation orientation) {
    auto* box = new QDialogButtonBox(orientation, parent);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    return box;
}

namespace {

// The frame a window manager puts round a window not shown yet, guessed from
// a window that has one: until the window is shown its frame is unknown, and
// without it a dialog placed at the foot of the screen loses its buttons
// under the edge.
QMargins expectedFrame(const QWidget* form, const QWidget* over) {
    const auto frameOf = [](const QWidget* w) {
        const QRect f = w->frameGeometry(), g = w->geometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                        f.bottom() - g.bottom());
    };
    const QMargins own = frameOf(form);
    if (!own.isNull() || !over) return own;
    return frameOf(over->window());
}

QScreen* screenOf(const QWidget* form, const QWidget* over) {
    if (over)
        if (QScreen* s = QGuiApplication::screenAt(over->frameGeometry().center())) return s;
    if (over && over->screen()) return over->screen();
    return form->screen() ? form->screen() : QGuiApplication::primaryScreen();
}

// Places the window, at the size it will be shown at, with its centre over
// the centre of `over` (of its screen when null), inside the screen's
// available area. A window larger than that area shrinks to it as far as
// its layout lets it.
void placeForm(QWidget* form, const QWidget* over) {
    QScreen* screen = screenOf(form, over);
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = expectedFrame(form, over);
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    if (form->width() > room.width() || form->height() > room.height())
        form->resize(form->size().boundedTo(room).expandedTo(form->minimumSize()));
    const QSize outer = form->size().grownBy(frame);
    const QPoint centre = over ? over->frameGeometry().center() : area.center();
    int left = centre.x() - outer.width() / 2;
    int top = centre.y() - outer.height() / 2;
    left = std::max(area.left(), std::min(left, area.left() + area.width() - outer.width()));
    top = std::max(area.top(), std::min(top, area.top() + area.height() - outer.height()));
    form->move(left, top);
}

// Places a window when it is shown, at its final size: a dialog centred in
// its load step has not been laid out yet.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget* form, const QWidget* over) : QObject(form), m_over(over) {}
    void setOver(const QWidget* over) { m_over = over; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* form = static_cast<QWidget*>(watched);
            form->removeEventFilter(this);
            // Done: a later centring of the window finds no pending one.
            setParent(nullptr);
            deleteLater();
            placeForm(form, m_over.isNull() ? nullptr : m_over.data());
        }
        return false;
    }

private:
    QPointer<const QWidget> m_over;
};

void placeOnceShown(QWidget* form, const QWidget* over) {
    if (form->isVisible()) {
        placeForm(form, over);
        return;
    }
    for (QObject* child : form->children())
        if (auto* pending = dynamic_cast<PlaceWhenShown*>(child)) {
            pending->setOver(over);
            return;
        }
    form->installEventFilter(new PlaceWhenShown(form, over));
    // Placed explicitly: the dialog's own placement on show stays out.
    form->setAttribute(Qt::WA_Moved);
}

// Places the dialogs that their code leaves to the platform, as they are
// shown: over the window they belong to, whole on its screen.
class DialogPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
        auto* form = static_cast<QWidget*>(watched);
        if (!form->isWindow() || !qobject_cast<QDialog*>(form)) return false;
        NameControls(form);
        if (!form->testAttribute(Qt::WA_Moved)) PlaceDialog(form);
        return false;
    }
};

} // namespace

void PlaceDialog(QWidget* dialog) {
    if (!dialog) return;
    const QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    placeForm(dialog, over == dialog ? nullptr : over);
}

void InstallDialogPlacement() {
    static QPointer<DialogPlacement> filter;
    if (filter) return;
    filter = new DialogPlacement(qApp);
    qApp->installEventFilter(filter);
}

void CentreForm(QWidget* form, const QWidget* over) {
    if (!form || !over) return;
    placeOnceShown(form, over);
}

void CentreOnScreen(QWidget* form) {
    if (!form) return;
    placeOnceShown(form, nullptr);
}

namespace {

// Sets a name the window gives a control, unless the control has one of its
// own: names given here are marked, so that they follow their source when it
// changes (a label translated, a tool tip replaced).
void giveName(QWidget* w, QString name) {
    name.remove(u'&');
    name = name.trimmed();
    if (name.isEmpty()) return;
    const QVariant given = w->property("vxGivenName");
    if (!w->accessibleName().isEmpty() && (!given.isValid() || given.toString() != w->accessibleName())) return;
    w->setAccessibleName(name);
    w->setProperty("vxGivenName", name);
}

bool sayable(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

void NameControls(QWidget* form) {
    if (!form) return;
    for (QLabel* label : form->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy()) giveName(buddy, label->text());
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (!sayable(b->text())) giveName(b, b->toolTip());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->accessibleName().isEmpty()) continue;
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w)) giveName(w, w->toolTip());
        // A list or grid the window does not label is what the window shows.
        if (w->accessibleName().isEmpty() && qobject_cast<QAbstractItemView*>(w) &&
            !qobject_cast<QComboBox*>(w->parentWidget()))
            giveName(w, form->windowTitle());
    }
}

QScrollArea* ScrollingLabel(QLabel* label, int lines) {
    auto* area = new QScrollArea(label->parentWidget());
    area->setFrameStyle(label->frameStyle());
    label->setFrameStyle(QFrame::NoFrame);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box is as wide as the label wanted to be; the label fits the box.
    area->setMinimumWidth(label->minimumWidth() + 2 * area->frameWidth());
    label->setMinimumWidth(0);
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFocusPolicy(Qt::NoFocus);
    area->setFixedHeight(label->fontMetrics().lineSpacing() * lines + 2 * label->margin() +
                         2 * area->frameWidth() + 2);
    return area;
}

void SelectListItem(QComboBox* combo, const QString& text) {
    if (!combo) return;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

int OptionIndex(const QList<QAbstractButton*>& options) {
    std::vector<std::pair<int, QAbstractButton*>> byIdx;
    for (QAbstractButton* b : options)
        if (b) byIdx.emplace_back(b->property("idx").toInt(), b);
    std::sort(byIdx.begin(), byIdx.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [idx, b] : byIdx)
        if (b->isChecked()) return idx;
    return byIdx.empty() ? 0 : byIdx.back().first + 1;
}

BusyPointer::BusyPointer() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

} // namespace vx
