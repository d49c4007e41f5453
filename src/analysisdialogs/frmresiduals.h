#pragma once
// frmResiduals: the options of the residual charts of a study's ANOVA
// model: the response variable and one to six charts, ticked in a grid that
// offers only the charts the study's design allows.

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <vector>

namespace vx {

class FlexGrid;

class frmResiduals : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmResiduals(QWidget* parent = nullptr);

    QLabel* lbl4 = nullptr;
    FlexGrid* grd1 = nullptr;

    // The settings as the controls show them.
    ResidualOptions options() const;
    void cmdOK_Click() override;

private:
    std::vector<ResidualChartRow> m_offered;
};

} // namespace vx
