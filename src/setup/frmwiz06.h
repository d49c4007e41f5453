#pragma once
// frmWiz06, the first study page of the wizard: the name and description of
// the scratch study TempStudy. Next gives the study the next free study key
// (in CurKey); Previous after that asks before the study prepared so far is
// given up.

#include "setup/wizardpage.h"

class QPlainTextEdit;

namespace vx {

class frmWiz06 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz06(QWidget* parent = nullptr);

    QLabel* lblIntro = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblDesc = nullptr;
    QPlainTextEdit* txtDesc = nullptr;

    void cmdNext_Click() override;
    void cmdPrevious_Click() override;
};

} // namespace vx
