#pragma once
// frmMMP: the options of the marginal means plot: the response, main
// effects or contrasts only, the chart of standard deviations (with
// replications only) and the reduced font of the x axis.

#include "analysis/plotoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>

class QCheckBox;
class QRadioButton;

namespace vx {

class frmMMP : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmMMP(QWidget* parent = nullptr);

    QList<QRadioButton*> optWhat; // idx 0 contrasts only, 1 main effects
    QCheckBox* chkIncSD = nullptr;
    QCheckBox* chkReduce = nullptr;

    // The settings as the controls show them.
    MmpOptions options() const;
    void cmdOK_Click() override;
};

} // namespace vx
