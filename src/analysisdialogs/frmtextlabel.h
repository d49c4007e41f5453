#pragma once
// frmTextLabel: asks for the text of an annotation label. OK leaves the text
// as typed in DlgText; Cancel, Escape and the title bar's close box leave it
// empty.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmTextLabel : public QDialog {
    Q_OBJECT
public:
    explicit frmTextLabel(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLineEdit* txtLabel = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace vx
