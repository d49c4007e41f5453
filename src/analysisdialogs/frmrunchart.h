#pragma once
// frmRunChart: the options of a study's run chart: the scaling of the values
// (actual, coded to -1 .. +1, or sigma units) and whether every fifth run is
// numbered and a range chart is added. A study with a response whose run
// averages are all equal cannot be coded: it opens on the actual values with
// the coded option off. Only OK writes the study.

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace vx {

class frmRunChart : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmRunChart(QWidget* parent = nullptr);

    QGroupBox* fra1 = nullptr;
    QList<QRadioButton*> optScaling; // idx = RUN_iScaling
    QCheckBox* chk1in5 = nullptr;
    QCheckBox* chkShowRange = nullptr;

    // The settings as the controls show them.
    RunChartOptions options() const;
    void cmdOK_Click() override;

private:
    RunChartOptions m_loaded;
};

} // namespace vx
