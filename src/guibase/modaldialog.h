#pragma once
// ModalDialog: the base of the program's modal dialogs.
//
// - The window's objectName is its name ("frmFactor"); translate() gives
//   every control its caption from the UI-text catalogue by object name, as a
//   dialog's load step does.
// - helpContext() is the help page of the window: F1 anywhere in it shows
//   the page.
// - showModal() runs the dialog and decides from exec() how it ended: true,
//   and DialogOK true, when the dialog accepted; false after Cancel, Escape
//   or the close box. Every dialog answers through accept() and reject()
//   (or done()), so the answer never comes from a flag left over from an
//   earlier dialog.
// - Escape runs cancelCommand(), the dialog's Cancel button with any
//   question it asks; the close box rejects at once.
// - onClick() connects a button to a handler that runs inside the error
//   guard, so no error escapes into the event loop.

#include <QDialog>
#include <QString>
#include <functional>

class QAbstractButton;
class QPushButton;
class QKeyEvent;
class QShowEvent;

namespace vx {

class ModalDialog : public QDialog {
    Q_OBJECT
public:
    // parent null: over the active window.
    ModalDialog(const QString& formName, int helpContext, QWidget* parent = nullptr);

    int helpContext() const;
    void setHelpContext(int context);

    // exec(); DialogOK := accepted.
    bool showModal();

protected:
    void translate();
    // What Escape does: Cancel. The default rejects.
    virtual void cancelCommand();
    void onClick(QAbstractButton* button, const QString& tag, std::function<void()> handler);
    // A push button named as its control. Enter clicks only a button made
    // the default, never the first one that happens to come along.
    QPushButton* makeButton(const char* name, const QString& caption);
    // Gives the control of that object name the keyboard focus.
    void focusControl(const QString& name);

    void keyPressEvent(QKeyEvent* event) override;
    // Names the controls as the user finds them.
    void showEvent(QShowEvent* event) override;
    // A wrapped text given more lines once the dialog stands (factors
    // picked, a message set) takes them from the dialog's height, not from
    // the controls beside it, which its layout would squeeze onto each other.
    bool event(QEvent* event) override;
};

// The help page of a context number, when the program can show help.
void ShowHelpTopic(int context);

// The window a dialog opens over: the active modal dialog, else the active
// window.
QWidget* dialogParent();

} // namespace vx
