#pragma once
// frmWiz03, the wizard's list of the factors defined so far.

#include "setup/wizardlistpage.h"

namespace vx {

class frmWiz03 : public WizardListPage {
    Q_OBJECT
public:
    explicit frmWiz03(QWidget* parent = nullptr);
    QListWidget* lstFactors = nullptr;
};

} // namespace vx
