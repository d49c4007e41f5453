#include "frame/translateform.h"

#include "frame/appstate.h"
#include "frame/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace vx {

bool controlCaption(const QObject* control, QString* caption) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(control)) {
        *caption = b->text();
    } else if (const auto* l = qobject_cast<const QLabel*>(control)) {
        *caption = l->text();
    } else if (const auto* g = qobject_cast<const QGroupBox*>(control)) {
        *caption = g->title();
    } else if (const auto* m = qobject_cast<const QMenu*>(control)) {
        *caption = m->title();
    } else if (const auto* a = qobject_cast<const QAction*>(control)) {
        *caption = a->text();
    } else {
        return false;
    }
    return true;
}

bool setControlCaption(QObject* control, const QString& caption) {
    if (auto* b = qobject_cast<QAbstractButton*>(control)) {
        b->setText(caption);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        l->setText(caption);
    } else if (auto* g = qobject_cast<QGroupBox*>(control)) {
        g->setTitle(caption);
    } else if (auto* m = qobject_cast<QMenu*>(control)) {
        m->setTitle(caption);
    } else if (auto* a = qobject_cast<QAction*>(control)) {
        a->setText(caption);
    } else {
        return false;
    }
    return true;
}

void TranslateForm(QWidget* form) {
    if (!form || app().XlateOff) return;
    const QString window = form->objectName();
    // The window's captions in one look-up; a catalogue that cannot be asked
    // leaves the window as it is.
    const std::optional<QHash<QString, QString>> captions = FormCaptions(window);
    if (!captions) return;
    // Depth first, in creation order: the order in which the window made its controls.
    const auto controls = form->findChildren<QObject*>();
    for (QObject* control : controls) {
        QString caption;
        if (control->objectName().isEmpty() || !controlCaption(control, &caption)) continue;
        const QVariant idx = control->property("idx");
        const int index = idx.isValid() ? idx.toInt() : -1;
        const auto text = captions->constFind(FormCaptionKey(window + u'.' + control->objectName(), index));
        if (text != captions->cend()) setControlCaption(control, *text);
    }
}

} // namespace vx
