#pragma once
// frmUD3: the contrasts of a user-defined design. The chosen treatments
// stand beside empty contrast columns, one per degree of freedom (at most
// one per contrast letter); the user types one contrast per column. OK
// checks every filled column (a contrast the design can store, orthogonal
// to those before it) and makes them the design study's contrasts.

#include "guibase/modaldialog.h"

#include <memory>

class QLabel;
class QPushButton;

namespace vx {

class FlexGrid;
class Study;

class frmUD3 : public ModalDialog {
    Q_OBJECT
public:
    // mode 2: the treatments were chosen from the full factorial, whose
    // contrasts are not offered.
    frmUD3(Study& study, int mode, QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLabel* lbl2 = nullptr;
    FlexGrid* grd1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Grid column of contrast column j (from 1), and how many there are.
    int contrastCol(int j) const { return m_nF + j; }
    int contrastCols() const { return m_nC; }

    void UD3OK();

private:
    void LoadUD3(int mode);

    Study& m_study;
    int m_nF = 0;
    int m_nR = 0;
    int m_nC = 0;
};

} // namespace vx
