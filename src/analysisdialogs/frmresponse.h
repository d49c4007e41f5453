#pragma once
// frmResponse: the options of the response plot: the response, two or
// three factors (picked from a check list, their order turned with Cycle),
// the measure per run, and turned titles for a three-factor plot. The MSD
// is offered for a numeric target only, the standard deviations with
// replications only.

#include "analysis/plotoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class frmResponse : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmResponse(QWidget* parent = nullptr);

    QLabel* lblFactors = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdCycle = nullptr;
    QGroupBox* fra1 = nullptr;
    QList<QRadioButton*> optVar; // idx 0 averages, 1 standard deviations, 2 MSD
    QCheckBox* chkAngled = nullptr;

    // The settings as the dialog holds them.
    ResponseOptions options() const;
    void cmdBrowse_Click();
    void cmdCycle_Click();
    void cmdOK_Click() override;

private:
    void refreshFactors();
    void enableMeasures();

    QString m_f1, m_f2, m_f3;
};

} // namespace vx
