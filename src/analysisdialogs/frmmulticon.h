#pragma once
// frmMultiCon: the contour plots of a model of any number of factors but
// two. Two factors ticked in column "2" are the plot's axes; every other
// factor is held at the value typed in "Value"; one of those may be ticked
// in column "1" and stepped over up to six values, one plot each. Cells that
// do not apply to a row's role are greyed and refuse an edit. Every edit
// marks the dialog changed; OK writes the axes' keys even when it then
// refuses, and sets the plot's data filter to all data.

#include "analysis/surfaceoptions.h"
#include "analysisdialogs/analysisdialog.h"
#include "analysisdialogs/contourstyle.h"

#include <QColor>
#include <memory>

class QCheckBox;
class QLabel;

namespace vx {

class FlexGrid;

class frmMultiCon : public AnalysisDialog {
    Q_OBJECT
public:
    explicit frmMultiCon(QWidget* parent = nullptr);

    // Columns of grdFactors: the two ticks, the name, the held value and
    // the stepped factor's further values.
    enum Column { ColStepped = 0, ColAxis = 1, ColName = 2, ColValue = 3, ColLastValue = 8 };
    // The colour of cells that take no edit.
    static QColor lockedColour() { return QColor(0xE0, 0xE0, 0xE0); }

    // The base's lbl1 and lbl2 are the two lines of instructions.
    FlexGrid* grdFactors = nullptr;
    QCheckBox* chkRainbow = nullptr;
    QCheckBox* chkTgtContour = nullptr;
    QLabel* img1 = nullptr;
    const ContourPictures& iml1() const { return m_style->iml1; }

    // The dialog shows only the style boxes: the model has two factors.
    bool isShortForm() const { return m_short; }
    // The settings as the controls show them.
    MultiConOptions options() const;
    void FormatFactorRows();
    void cmdOK_Click() override;

private:
    bool ticked(int row, int col) const;
    void setTicked(int row, int col, bool on);
    void afterEdit(int row, int col);
    // Widens the name and value columns to their texts and the grid to its
    // columns.
    void fitColumns();

    std::unique_ptr<ContourStyleControls> m_style;
    std::vector<MultiConRow> m_rows;
    bool m_short = false;
};

} // namespace vx
