/*
 * Both kinds of message box pass through show(), which calls the installed hook or, without one,
 * opens a modal Qt box.
 */
#include "gauge/kvcommbox.h"

#include <QApplication>
#include <QMessageBox>

namespace vx::kvcomm {

namespace {

BoxHook& hook() {
    static BoxHook h;
    return h;
}

bool realBox(BoxKind kind, const QString& text) {
    const QString title = QStringLiteral("kvComm");
    QWidget* owner = QApplication::activeWindow();
    // No is the default button, so pressing Enter straight away or dismissing the box gives false.
    if (kind == BoxKind::YesNoQuestion)
        return QMessageBox::question(owner, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    QMessageBox::warning(owner, title, text);
    return false;
}

bool show(BoxKind kind, const QString& text) {
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    return hook() ? hook()(kind, text) : realBox(kind, text);
}

} // namespace

void setBoxHook(BoxHook h) { hook() = std::move(h); }

void ErrorMessage(const QString& description) {
    show(BoxKind::Exclamation, QStringLiteral("kvComm: ") + description);
}

bool AskYesNo(const QString& text) { return show(BoxKind::YesNoQuestion, text); }

} // namespace vx::kvcomm
