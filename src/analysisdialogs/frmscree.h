#pragma once
// frmScree: which screening charts of the contrasts a study shows (the
// scree plot, the normal plot of effects, the Pareto chart). The charts
// take the ANOVA's response and measure, so the response is shown, not
// chosen.

#include "analysis/plotoptions.h"
#include "analysisdialogs/analysisdialog.h"

class QCheckBox;

namespace vx {

class frmScree : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmScree(QWidget* parent = nullptr);

    QCheckBox* chkScree = nullptr;
    QCheckBox* chkLHNPP = nullptr;
    QCheckBox* chkPareto = nullptr;

    // The settings as the controls show them.
    ScreeOptions options() const;
    void cmdOK_Click() override;
};

} // namespace vx
