#pragma once
// frmFactor: one factor of the problem: name, abbreviation, description,
// whether it is discrete and whether it is a noise factor, and its two to
// eight levels in a grid. It works on the scratch factor TempFactor, which
// the caller fills before and stores after. OK and "Next >>" check the
// values (ValidateFactor); when studies use the factor and its level count
// changed, they go only after the user agrees. Cancel and the close box
// empty CurKey.

#include "setup/factorcheck.h"
#include "guibase/modaldialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class FlexGrid;

class frmFactor : public ModalDialog {
    Q_OBJECT
public:
    explicit frmFactor(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lbl4 = nullptr;
    QLineEdit* txtAbbr = nullptr;
    QLabel* lbl2 = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLabel* lbl3 = nullptr;
    FlexGrid* grdLevels = nullptr;
    QCheckBox* chkNumeric = nullptr;
    QCheckBox* chkControlled = nullptr;
    QLabel* lbl5 = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdNext_Click();
    void cmdCancel_Click();
    void reject() override;
    // The controls as ValidateForm reads them.
    FactorForm form() const;

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    bool ValidateForm();
    void accepted(int result);
    void levelEdited(int row);
    void showCodings();
    void setValueHeading();

    bool bEdited = false;
    int iUsedLevels = 0;
    QString ctlFocus;
};

} // namespace vx
