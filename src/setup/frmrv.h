#pragma once
// frmRV: one response variable of the problem: name, abbreviation,
// description, units and target. It edits the object CurRespVar points at
// (the scratch object for a new one or a copy, the problem's own for an
// edit) and writes it only at OK. Cancel and the close box empty CurKey,
// which tells the caller that nothing was accepted.

#include "guibase/modaldialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmRV : public ModalDialog {
    Q_OBJECT
public:
    explicit frmRV(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lbl2 = nullptr;
    QLineEdit* txtAbbr = nullptr;
    QGroupBox* fra1 = nullptr;
    QLabel* lbl5 = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* lbl4 = nullptr;
    QLineEdit* txtUnits = nullptr;
    QLabel* lbl3 = nullptr;
    QLineEdit* txtTarget = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    bool bEdited = false;
};

} // namespace vx
