#pragma once
// frmGetAxial: asks for the axial distance alpha (0.2 to 3) of the axial
// points to add to CurStudy's design. After OK, DlgText holds the alpha as
// typed and DialogOK is true; after Cancel, Escape or the close box, DlgText
// is empty and DialogOK false.

#include "guibase/modaldialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class frmGetAxial : public ModalDialog {
    Q_OBJECT
public:
    explicit frmGetAxial(QWidget* parent = nullptr);

    QLabel *lbl1a = nullptr, *lbl1b = nullptr, *lbl1c = nullptr;
    QLabel* lbl2 = nullptr;
    QLineEdit* txtAlpha = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lblExtra = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();

public slots:
    void reject() override;
};

} // namespace vx
