#pragma once
// frmRunView: the runs of CurStudy ranked by a response variable, largest
// first, beside their factor settings, each setting coloured by where it
// lies in its factor's range. Shows run averages or single observations. It
// changes nothing in the study: which observations are listed is kept here.

#include "analysis/rankorder.h"
#include "guibase/modaldialog.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class FlexGrid;

class frmRunView : public ModalDialog {
    Q_OBJECT
public:
    explicit frmRunView(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QComboBox* cmbRV = nullptr;
    QList<QRadioButton*> optView; // 0 run averages, 1 individual runs
    FlexGrid* grd1 = nullptr;
    QPushButton* cmdOK = nullptr;

    void SetGrid();
    void FillGrid();

private:
    void load();
    bool averages() const;

    bool m_loading = false;
};

} // namespace vx
