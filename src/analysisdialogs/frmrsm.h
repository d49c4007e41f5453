#pragma once
// frmRSM: the response-surface net of the study's fitted model: the two
// factors that span it (ticked in the grid; every other factor held at a
// value typed in actual units), the two view angles with a box that turns
// as they move, the net size and the drawing options. A model of two
// factors opens in the short form, without the grid. Every edit marks the
// dialog changed; OK writes the axes' keys even when it then refuses.

#include "analysis/surfaceoptions.h"
#include "analysisdialogs/analysisdialog.h"

class QCheckBox;
class QLabel;
class QSlider;

namespace vx {

class FlexGrid;

class frmRSM : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmRSM(QWidget* parent = nullptr);

    // Columns of grdSelFac.
    enum Column { ColAxis = 0, ColName = 1, ColFactor = 2, ColValue = 3 };

    // The base's lbl1, lbl2 and lbl3 are the captions of the sliders.
    QSlider* sldAlpha = nullptr;
    QSlider* sldBeta = nullptr;
    QSlider* sldNetsize = nullptr;
    QLabel* pic1 = nullptr;
    QCheckBox* chkShade = nullptr;
    QCheckBox* chkFilled = nullptr;
    QCheckBox* chkRainbow = nullptr;
    QCheckBox* chkHideNet = nullptr;
    QLabel* lbl4 = nullptr;
    FlexGrid* grdSelFac = nullptr;

    // The dialog shows only its upper part: the model has two factors.
    bool isShortForm() const { return m_short; }
    // The settings as the controls show them.
    RsmOptions options() const;
    // Draws the box turned by the angle sliders.
    void DrawPreview();
    void cmdOK_Click() override;

private:
    void afterEdit(int row, int col);

    std::vector<RsmRow> m_rows;
    bool m_short = false;
};

} // namespace vx
