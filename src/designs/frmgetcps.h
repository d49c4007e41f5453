#pragma once
// frmGetCPs: asks how many centre points (1 to 10) to add to CurStudy's
// design. The answer is iNumCPs: the count after OK, 0 after Cancel, Escape
// or the close box.

#include "guibase/modaldialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmGetCPs : public ModalDialog {
    Q_OBJECT
public:
    explicit frmGetCPs(QWidget* parent = nullptr);

    int iNumCPs = 0;

    QLabel* lbl2 = nullptr;
    QLineEdit* txtCPs = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

public slots:
    void reject() override;
};

} // namespace vx
