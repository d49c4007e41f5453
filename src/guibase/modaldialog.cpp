/*
 * Gives dialogs a shared way to open, answer keys and close. showModal runs the dialog and records
 * the result, button handlers and Escape go through Guarded, and the key handler deals with plain
 * F1 and Escape before QDialog sees them. The event override enlarges a visible dialog when its
 * layout needs more height.
 */
#include "guibase/modaldialog.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/frmhelp.h"
#include "frame/shellhooks.h"
#include "frame/translateform.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

namespace vx {

ModalDialog::ModalDialog(const QString& formName, int helpContext, QWidget* parent)
    : QDialog(parent ? parent : dialogParent()) {
    setObjectName(formName);
    setModal(true);
    setHelpContext(helpContext);
    // A fixed dialog: no help button in the title bar, F1 gives help.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int ModalDialog::helpContext() const {
    return property("helpContext").toInt();
}

void ModalDialog::setHelpContext(int context) {
    setProperty("helpContext", context);
}

bool ModalDialog::showModal() {
    const bool ok = exec() == QDialog::Accepted;
    // Written after each run, so a cancelled dialog overwrites a true left by an earlier one.
    app().DialogOK = ok;
    return ok;
}

void ModalDialog::translate() {
    TranslateForm(this);
}

void ModalDialog::cancelCommand() {
    reject();
}

void ModalDialog::onClick(QAbstractButton* button, const QString& tag,
                          std::function<void()> handler) {
    // With this as the context object, the connection ends when the dialog is destroyed.
    connect(button, &QAbstractButton::clicked, this,
            [tag, handler = std::move(handler)] { Guarded(tag, handler); });
}

QPushButton* ModalDialog::makeButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void ModalDialog::focusControl(const QString& name) {
    if (auto* w = findChild<QWidget*>(name)) w->setFocus(Qt::OtherFocusReason);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpTopic(HelpContextOf(this));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // QDialog would answer Escape by calling reject directly, which would skip a derived
        // class's cancelCommand.
        Guarded(objectName(), [&] { cancelCommand(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void ModalDialog::showEvent(QShowEvent* event) {
    NameControls(this);
    QDialog::showEvent(event);
}

bool ModalDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    // (The layout has taken the request in before the dialog sees it.)
    if (event->type() == QEvent::LayoutRequest && isVisible() && layout()) {
        const QLayout& l = *layout();
        int need = l.hasHeightForWidth() ? l.totalHeightForWidth(width()) : l.totalMinimumSize().height();
        // Never past the foot of the screen.
        if (const QScreen* s = screen()) {
            const int frameFoot = frameGeometry().bottom() - geometry().bottom();
            // bottom() is the last row inside a rectangle, hence the + 1. With a screen bottom of
            // 1079, a top of 200 and a frame foot of 8, the limit is 872.
            need = std::min(need, s->availableGeometry().bottom() + 1 - geometry().top() - frameFoot);
        }
        // The dialog only grows here, and it keeps a height that is already larger than needed.
        if (need > height()) resize(width(), std::min(need, maximumHeight()));
    }
    return handled;
}

void ShowHelpTopic(int context) {
    if (const auto& show = shellHooks().showHelp) Guarded(QStringLiteral("Help"), [&] { show(context); });
}

QWidget* dialogParent() {
    // The modal widget goes first, so a nested dialog opens over the one that is blocking input.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

} // namespace vx
