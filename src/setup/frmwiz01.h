#pragma once
// frmWiz01, the wizard's first page: the problem's name and description,
// written into the open document by Next.

#include "setup/wizardpage.h"

class QPlainTextEdit;

namespace vx {

class frmWiz01 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz01(QWidget* parent = nullptr);

    QLabel* lblIntro = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblDesc = nullptr;
    QPlainTextEdit* txtDesc = nullptr;

    void cmdNext_Click() override;
};

} // namespace vx
