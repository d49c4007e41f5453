#pragma once
// The simulator's settings: the six factor names and the machine, 0 for a
// random one.

#include "simulator/machine.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mockmill {

class frmPrefs : public QDialog {
    Q_OBJECT
public:
    explicit frmPrefs(QWidget* parent = nullptr);

    std::array<QLineEdit*, SwitchCount> txtFactor{};
    QComboBox* cmbMachine = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

private:
    void cmdOK_Click();
};

} // namespace mockmill
