#pragma once
// frmMChart: chooses the charts of a study's multi-chart page. The grid
// lists every chart the study's analyses can give now (a check box, the
// hidden list entry and the text), the charts of the study's list ticked;
// OK stores the ticked ones, one to six, in Study.sMultiChart.

#include "guibase/modaldialog.h"

class QLabel;
class QPushButton;

namespace vx {

class FlexGrid;

class frmMChart : public ModalDialog {
    Q_OBJECT
public:
    explicit frmMChart(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    FlexGrid* grdMChart = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool changed() const { return m_changed; }
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    bool m_changed = false;
};

} // namespace vx
