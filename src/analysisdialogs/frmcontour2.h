#pragma once
// frmContour2: the contour plot of a model of two factors: rainbow colours,
// the target contour, and the chart filters, one chart each, chosen in the
// data filter dialog. A filter choice goes into the study at once, before
// OK and whatever ends the dialog; OK refuses while no filter is shown. When
// no factor is left to filter by, the filter is all data and the button is
// disabled.

#include "analysisdialogs/analysisdialog.h"
#include "analysisdialogs/contourstyle.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vx {

class frmContour2 : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmContour2(QWidget* parent = nullptr);

    QCheckBox* chkRainbow = nullptr;
    QCheckBox* chkTgtContour = nullptr;
    // lbl1 (the base's) is the caption "Chart filters" over them.
    QLabel* lblFilter = nullptr;
    QPushButton* cmdFilter = nullptr;
    QLabel* img1 = nullptr;
    const ContourPictures& iml1() const { return m_style->iml1; }

    void ShowFilterText();
    void cmdFilter_Click();
    void cmdOK_Click() override;

private:
    std::unique_ptr<ContourStyleControls> m_style;
};

} // namespace vx
