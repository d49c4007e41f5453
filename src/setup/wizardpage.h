#pragma once
// WizardPage: what the eight pages of the new-problem wizard share. Each page
// is shown modally once and reports in iRtn how it was left: Previous,
// Next (Finish on the last page) or Cancel. A button sets iRtn and hides the
// page; a button that stops on a message leaves the page shown. Escape and
// the close box count as Cancel. The layout: a picture on the left, the
// page's own controls beside it, the buttons below.

#include "guibase/modaldialog.h"
#include "setup/wizarddriver.h"

#include <initializer_list>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace vx {

struct EditorCheck;

class WizardPage : public ModalDialog {
    Q_OBJECT
public:
    // The page's result; Cancel until a button says otherwise.
    int iRtn = WizardCancel;

    QLabel* imgPicture = nullptr;
    QPushButton* cmdPrevious = nullptr; // null on the first page
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;

    virtual void cmdNext_Click() = 0;
    virtual void cmdPrevious_Click() { leave(WizardPrevious); }
    void cmdCancel_Click() { leave(WizardCancel); }

protected:
    // picture: the tree picture the page shows ("problem", "factor", ...).
    WizardPage(QWidget* parent, const QString& formName, const QString& picture, bool hasPrevious,
               const QString& nextCaption = QStringLiteral("Next >"));
    // Puts the page's controls beside the picture and translates the
    // captions; the last step of a page's construction.
    void setContent(QLayout* content);
    // Sets the result and hides the page, which ends its modal display.
    void leave(int result);
    // Shows a failed check's message and gives its control the focus; false
    // when the check failed.
    bool passes(const EditorCheck& check);
    // Controls named as the page's controls; a label wraps its words.
    QLabel* makeLabel(const char* name, const QString& caption);
    QLineEdit* makeLineEdit(const char* name, QLabel* label = nullptr, int maxLength = 32767);
    // A description box of several lines; Tab leaves it.
    QPlainTextEdit* makeTextBox(const char* name, QLabel* label);
    // The usual content: the page's explanation, a gap, then its fields.
    static QVBoxLayout* introAndFields(QLabel* intro, std::initializer_list<QWidget*> fields);
    // The wizard's question before Previous throws away what was stored:
    // the text of `key`, a line break and the text of "WIZerr6b". True for Yes.
    static bool confirmBack(const QString& firstLine);

    void cancelCommand() override { cmdCancel_Click(); }
};

// Shows page 1 to 8 of the wizard over parent, once, and reads its result:
// what the driver's WizardShell::ShowPage does in the program.
WizardVisit ShowWizardPage(QWidget* parent, int page, const QString& key);

} // namespace vx
