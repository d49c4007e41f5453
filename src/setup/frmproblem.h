#pragma once
// frmProblem: the name and description of the open problem. OK writes both
// into the document as typed (the name may not be empty) and marks it
// changed when the user typed anything; Cancel and the close box write
// nothing.

#include "guibase/modaldialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx {

class frmProblem : public ModalDialog {
    Q_OBJECT
public:
    explicit frmProblem(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    bool bEdited = false;
};

} // namespace vx
