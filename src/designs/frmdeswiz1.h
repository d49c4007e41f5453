#pragma once
// frmDesWiz1: the design advice of the selection table's Wizard button: a
// sentence describing the study's factors and a suggested design, read from
// an advice card. It only informs.

#include "guibase/modaldialog.h"

class QLabel;
class QPushButton;

namespace vx {

class frmDesWiz1 : public ModalDialog {
    Q_OBJECT
public:
    explicit frmDesWiz1(QWidget* parent = nullptr);

    // Set before the window shows.
    QString sFactors;
    QString sSuggestion; // "*" in front for an edited card

    QLabel* lbl1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lblFactors = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblSuggestion = nullptr;
    QLabel* img1 = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vx
