/*
 * Shows one modal QMessageBox per call: the kind picks icon, buttons and default button, and the
 * button pressed is translated back to an Answer. The help context passed in is not used.
 */
#include "frame/messageboxui.h"

#include <QApplication>
#include <QMessageBox>

namespace vx {

Answer MessageBoxUi::show(BoxKind kind, const QString& title, const QString& text, int) {
    // The active window becomes the parent, so the box is modal over it; with no active window it
    // stands alone.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case BoxKind::Info:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxKind::Error:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case BoxKind::YesNo:
    // YesNoHelp gets no Help button and looks just like YesNo.
    case BoxKind::YesNoHelp:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Enter answers No, so a hasty key press agrees to nothing.
        box.setDefaultButton(QMessageBox::No);
        break;
    case BoxKind::PlainYesNo:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case BoxKind::WarnYesNo:
        box.setIcon(QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case BoxKind::OkCancel:
        box.setIcon(QMessageBox::Information);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        // Esc and the close button now count as Cancel, although Enter means Ok.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case BoxKind::YesNoCancel:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        // Closing a box with the window's close button: Cancel where the box
        // has one, else its default button.
        return kind == BoxKind::OkCancel ? Answer::Cancel : defaultAnswer(kind);
    }
}

// Qt stacks override cursors, so a single restore could leave an outer one showing; this pops
// until none is left.
void MessageBoxUi::restoreCursor() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

} // namespace vx
