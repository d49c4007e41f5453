#pragma once
// frmWiz05, the wizard's list of response variables (see frmWiz03).

#include "setup/wizardlistpage.h"

namespace vx {

class frmWiz05 : public WizardListPage {
    Q_OBJECT
public:
    explicit frmWiz05(QWidget* parent = nullptr);
    QListWidget* lstRVs = nullptr;
};

} // namespace vx
