#pragma once
// frmDesHelp2: the fixed table of the design kinds and the factor
// situations each suits (Help > Designs).

#include "guibase/modaldialog.h"

class QLabel;
class QPushButton;

namespace vx {

class FlexGrid;

class frmDesHelp2 : public ModalDialog {
    Q_OBJECT
public:
    explicit frmDesHelp2(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    FlexGrid* grd1 = nullptr;
    QPushButton* cmdOK = nullptr;
};

} // namespace vx
