#pragma once
// frmPrinter: chooses the printer the program prints on, among the printers
// installed (and the PDF file). OK sets DialogOK, and VRXprinter when a
// printer was picked; Cancel (asked first when a printer was picked and the
// settings want cancels confirmed) clears DialogOK and keeps the setting.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace vx {

class frmPrinter : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLabel* lblCurrent = nullptr;
    QLabel* lbl2 = nullptr;
    QComboBox* cmbSelPrinter = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    // Cancel, Escape and the title bar's close box.
    void reject() override;

private:
    void loadPrinters();
    bool m_changed = false;
};

} // namespace vx
