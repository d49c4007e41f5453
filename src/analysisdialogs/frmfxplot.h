#pragma once
// frmFXplot: the options of the effects plot: the response, one or two
// factors (picked from a check list, swapped with Flip) and the data
// filters, one chart each (chosen in the data filter dialog). The factors
// and filters are working copies: the study takes them on OK, and a new
// choice of factors starts the filters from all data again.

#include "analysis/plotoptions.h"
#include "analysisdialogs/analysisdialog.h"

class QLabel;
class QPushButton;

namespace vx {

class frmFXplot : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmFXplot(QWidget* parent = nullptr);

    QLabel* lblFactors = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdFlip = nullptr;
    QLabel* lbl4 = nullptr;
    QLabel* lblFilter = nullptr;
    QPushButton* cmdFilter = nullptr;

    // The settings as the dialog holds them.
    FxOptions options() const;
    void cmdBrowse_Click();
    void cmdFlip_Click();
    void cmdFilter_Click();
    void cmdOK_Click() override;

private:
    void refreshLabels();

    QString m_f1, m_f2, m_filters;
};

} // namespace vx
