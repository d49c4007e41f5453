#pragma once
// Asks how many replications of the classic eight-run design to run.

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace mockmill {

class frmClassic : public QDialog {
    Q_OBJECT
public:
    explicit frmClassic(QWidget* parent = nullptr);

    // The replications chosen by Continue; 0 after Abort or a close.
    int16_t iReps = 0;

    QLabel *lbl1 = nullptr, *lbl2 = nullptr;
    QComboBox* cmbReps = nullptr;
    QPushButton *cmdContinue = nullptr, *cmdAbort = nullptr;
};

} // namespace mockmill
