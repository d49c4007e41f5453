#pragma once
// frmHelp: the help window. It shows the shipped help page of a context
// number (help/<n>.html) or the contents (help/index.html); links between
// pages are followed inside it, with Back and Forward as in a browser.
//
// There is one help window. Beside the main window it is modeless, so the
// user can read on while working. While a modal dialog is open it belongs to
// that dialog, so that it can be scrolled and its links followed; it goes
// with the dialog.

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QWidget;

namespace vx {

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Loads the page (an HTML file); false when it cannot be read.
    bool showPage(const QString& path);

    QTextBrowser* txtPage = nullptr;
    QPushButton* cmdContents = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdForward = nullptr;
    QPushButton* cmdClose = nullptr;

    // Shows the page of the context number (0: the contents) in the help
    // window and brings it to the front; a number without a page says so.
    static void ShowHelp(int context);
    // The same as a modal window, from a message box's Help button.
    static void ShowHelpModal(int context);
    // The help window on show, if any.
    static frmHelp* current();

private:
    void updateTitle();
};

// The help context of a widget: its own "helpContext" property, else that
// of its nearest parent that has one above 0; 0 when none has.
int HelpContextOf(const QWidget* widget);

} // namespace vx
