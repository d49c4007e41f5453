#pragma once
// frmWiz07, the second study page of the wizard: the factors of the scratch
// study (through the factor selection) and its design (through the design
// selection), both on DlgStudy. A new choice of factors clears the design.

#include "setup/wizardpage.h"

class QListWidget;
class QToolButton;

namespace vx {

class frmWiz07 : public WizardPage {
    Q_OBJECT
public:
    explicit frmWiz07(QWidget* parent = nullptr);

    QLabel* lblFactorsHow = nullptr;
    QToolButton* img1 = nullptr;
    QLabel* lblFactorsList = nullptr;
    QListWidget* lstFactors = nullptr;
    QLabel* lblDesignHow = nullptr;
    QToolButton* img3 = nullptr;
    QLabel* lblDesignCaption = nullptr;
    QLabel* lblDesign = nullptr;
    QLabel* lblRunsCaption = nullptr;
    QLabel* lblRuns = nullptr;

    void img1_Click();
    void img3_Click();
    void cmdNext_Click() override;

private:
    void ShowFactors();
    void ShowDesign();
};

} // namespace vx
