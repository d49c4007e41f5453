#pragma once
// frmResiduals2: which residual charts of the study's regression model are
// drawn, one to six ticked in a grid, and whether their residuals are
// studentised. The response variable and the model are the regression's;
// the dialog only names the response. Nothing is written unless the user
// changed a tick.

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <vector>

class QCheckBox;

namespace vx {

class FlexGrid;

class frmResiduals2 : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmResiduals2(QWidget* parent = nullptr);

    QLabel* lblCharts = nullptr;
    FlexGrid* grd1 = nullptr;
    QCheckBox* chkStudent = nullptr;

    // The settings as the controls show them.
    RegressionResidualOptions options() const;
    void cmdOK_Click() override;

private:
    std::vector<ResidualChartRow> m_offered;
};

} // namespace vx
