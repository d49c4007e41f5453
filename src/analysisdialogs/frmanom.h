#pragma once
// frmANOM: the options of a study's analysis of means: the response
// variable, the alpha level of the decision limits, the charts to draw
// (chosen in a check list: the one-way charts and a main-effects chart per
// factor, at most six charts), how the one-way charts order the runs, and
// two drawing flags.
//
// The chart list is the dialog's working copy, shown in words in lblCharts
// and written at OK with the other settings. With replications the one-way
// entry stands for two charts, the averages and the ranges ("1WX,1WR").

#include "analysis/analysisoptions.h"
#include "analysisdialogs/analysisdialog.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QScrollArea;

namespace vx {

class frmANOM : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmANOM(QWidget* parent = nullptr);

    QLabel* lbl4 = nullptr;
    QComboBox* cmbAlpha = nullptr;
    QLabel* lbl5 = nullptr;
    QLabel* lblCharts = nullptr;
    QPushButton* cmdCharts = nullptr;
    QGroupBox* fraSG = nullptr;
    QList<QRadioButton*> optSG; // idx 0 run order, 1 ordered by a factor
    QComboBox* cmbSG = nullptr;
    QCheckBox* chkExclude = nullptr;
    QCheckBox* chk1in5 = nullptr;

    // The settings as the controls show them.
    AnomOptions options() const;
    void cmdOK_Click() override;
    void cmdCharts_Click();

    // The working chart list, as OK would write it.
    const QString& chartList() const { return m_charts; }

private:
    std::vector<PickItem> pickItems() const;
    void refreshChartLabel();
    void reserveChartLines();

    QScrollArea* lblChartsBox = nullptr; // holds lblCharts
    QString m_oneWayKey; // "1WX", or "1WX,1WR" with replications
    QString m_charts;
};

} // namespace vx
