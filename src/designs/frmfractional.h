#pragma once
// frmFractional: cuts a two-level full factorial down to a regular fraction
// by hand. The table shows the runs with their levels and every contrast
// column; picking a cell of an interaction column and pressing Collapse
// removes the runs in which the column has that value and merges the columns
// that became aliases. Reflect exchanges a factor's levels, De-factor strips
// the factors off the letters (they are assigned again on OK), Reset goes
// back to the full factorial. OK writes the fraction into the design study;
// Cancel and the close box leave it as it came.

#include "designs/fractionmodel.h"
#include "guibase/modaldialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vx {

class FlexGrid;
class Study;

class frmFractional : public ModalDialog {
    Q_OBJECT
public:
    explicit frmFractional(Study& study, QWidget* parent = nullptr);

    // True after OK; false after Cancel or the close box.
    bool bRtn = false;

    FlexGrid* grd1 = nullptr;
    QLabel* lbl1 = nullptr;
    QComboBox* cmbIgnore = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblBasis = nullptr;
    QLabel* lbl4 = nullptr;
    QLabel* lblCollapses = nullptr;
    QPushButton* cmdCollapse = nullptr;
    QPushButton* cmdReflect = nullptr;
    QPushButton* cmdDefactor = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdCCHelp = nullptr;

    const FractionModel& model() const { return m_model; }
    // Grid column of contrast column j (from 1), and grid row of run r.
    int contrastCol(int j) const { return 2 * m_model.factors() + j; }
    static int runRow(int r) { return r + 2; }

    void Collapse();
    void Reflect();
    void Defactor();
    void AskReset();
    void FractionalOK();

private:
    void LoadFractional();
    void Reset();
    void showModel();
    void cellRules();
    void ShowFractionalStatus();
    void setRowHeights();

    Study& m_study;
    FractionModel m_model;
    int m_basis = 0;
    int m_stdRowHeight = 0;
    int m_stdContrastWidth = 0;
};

} // namespace vx
