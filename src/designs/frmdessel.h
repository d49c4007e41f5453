#pragma once
// frmDesSel: the design selection table. Lists every design that suits the
// factors of the design study (DlgStudy), one row each with its run count;
// OK builds the chosen row's design into the study (DialogOK), Cancel and
// the close box change nothing. A build that fails, or whose dialogs the
// user cancels, leaves the study as it was and the window open for another
// choice. Wizard gives advice on the choice.

#include "designs/designbuild.h"
#include "designs/designtable.h"

#include <QDialog>
#include <memory>

class QPushButton;

namespace vx {

class FlexGrid;
class Study;

class frmDesSel : public QDialog {
    Q_OBJECT
public:
    explicit frmDesSel(QWidget* parent = nullptr);

    FlexGrid* grdSel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdWizard = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The rows and the classification of the study's factors.
    DesignTable table;
    // The selected row, from 1; 0 when the table is empty.
    int iSelRow = 0;
    // The designs database; empty for the one beside the program.
    QString designsPath;
    // The builders of the kinds that need dialogs of their own: the
    // user-defined design and the edited fraction.
    DialogBuilders dialogs;

    // Lists the designs for DlgStudy and fills the grid.
    void DesSelLoad();
    void cmdOK_Click();
    // The design advice for the study's factors (Wizard).
    void DesWizard();

private:
    std::shared_ptr<Study> m_study;
    bool m_selectingRow = false;
};

} // namespace vx
