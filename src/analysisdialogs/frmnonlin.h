#pragma once
// frmNonLin: the non-linearity test of a response variable of CurStudy at a
// chosen confidence. A tool, not an analysis setting: it shows its results,
// can append them to the print log, and changes nothing in the document.

#include "guibase/modaldialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vx {

class frmNonLin : public ModalDialog {
    Q_OBJECT
public:
    explicit frmNonLin(QWidget* parent = nullptr);

    QLabel *lbl1, *lblDescription, *lbl8, *lbl9;
    QComboBox *cmbRV, *cmbConf;
    QLabel *lbl2, *lblBaseAvg, *lbl3, *lblCentreAvg, *lbl4, *lblENonLin, *lbl5, *lblSigma, *lbl6,
        *lblDL, *lbl7, *lblConclusion;
    QToolButton *cmdCueCard, *cmdPrint;
    QPushButton* cmdOK;

    void ComputeNonLin();
    void ClearNonLin();
    void cmdPrint_Click();

private:
    void load();
    void recompute();

    int m_rv = 0; // position of the chosen variable; 0 while none is chosen
    QString m_error;
};

} // namespace vx
