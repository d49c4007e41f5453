#pragma once
// frmQuick: a complete problem with one study in a single window. The user
// names the study, types factor names and their levels into a grid, names
// one response variable, picks the replications and chooses a design; OK
// builds the problem's factors, the response variable "v1" and the study
// "s1" (QuickStudyOK) and marks the document changed. Cancel, Escape and the
// close box leave an empty problem. The window answers nothing else: its
// outcome is the document it leaves.
//
// The grid: rows 0 and 1 are headings, rows 2 to 17 one factor each (name
// in column 1, levels 1 to 8 in columns 2 to 9). Emptying a name removes its
// row, emptying a level closes the gap; a level cannot be typed with an
// empty cell to its left (from the third level on), nor a row begun below
// an incomplete one. Changing the grid after a design was chosen clears the
// design.

#include "guibase/modaldialog.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx {

class FlexGrid;
struct QuickFactorRow;

class frmQuick : public ModalDialog {
    Q_OBJECT
public:
    explicit frmQuick(QWidget* parent = nullptr);

    QLabel* lblName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblFactors = nullptr;
    FlexGrid* grdFactors = nullptr;
    QLabel* lblRV = nullptr;
    QLineEdit* txtRV = nullptr;
    QLabel* lblReps = nullptr;
    QComboBox* cmbReps = nullptr;
    QPushButton* cmdDesign = nullptr;
    QLabel* lblDesignCaption = nullptr;
    QLabel* lblDesign = nullptr;
    QToolButton* cmdViewDes = nullptr;
    QLabel* lblViewDes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Vets the grid into the problem's factors and the study's factor list;
    // false (after its message) when the grid was refused.
    bool VetFactors();
    void cmdDesign_Click();
    void cmdViewDes_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void reject() override;

protected:
    void cancelCommand() override { cmdCancel_Click(); }

private:
    std::vector<QuickFactorRow> factorRows() const;
    void setDesignLabel(const QString& text);
    void beforeEdit(int row, int col, bool* cancel);
    void afterEdit(int row, int col);
    void fitGrid();
    void beforeRowColChange(int newRow, bool* cancel);
    void enterPressed(int row, int col);
    bool rowIsComplete(int row) const;
    bool isEmptyCell(int row, int col) const;

    int iLastRow = 0;    // the last factor row
    int iLastCol = 0;    // the last level column
    QString sEditedText; // the cell's text when its edit began
};

} // namespace vx
