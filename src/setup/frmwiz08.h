#pragma once
// frmWiz08, the last page of the wizard: which response variables the
// scratch study records (a check box per response variable of the problem),
// its replications and whether its run order is randomised. Finish sets up
// the study's data (in a random order of every replication when asked) and
// adds it to the problem under CurKey.

#include "setup/wizardpage.h"

class QCheckBox;

namespace vx {

class FlexGrid;

class frmWiz08 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz08(QWidget* parent = nullptr);

    QLabel* lblRVs = nullptr;
    FlexGrid* grdRVs = nullptr;
    QLabel* lblRepsExplain = nullptr;
    QLabel* lblReps = nullptr;
    QLineEdit* txtReps = nullptr;
    QCheckBox* chkRnd = nullptr;
    QLabel* lblEnd = nullptr;

    void cmdNext_Click() override;
};

} // namespace vx
