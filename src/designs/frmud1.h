#pragma once
// frmUD1: how a user-defined design starts: editing the study's design,
// an empty treatment table, or the full factorial with rows to remove. The
// choice goes back in DlgResult (0, 1, 2; -1 when cancelled).

#include "guibase/modaldialog.h"

#include <QList>

class QLabel;
class QPushButton;
class QRadioButton;

namespace vx {

class frmUD1 : public ModalDialog {
    Q_OBJECT
public:
    // hasRuns: the design study has runs, so it can be edited.
    explicit frmUD1(bool hasRuns, QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QList<QRadioButton*> optHow; // 0 edit, 1 empty table, 2 full factorial
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void reject() override;
};

} // namespace vx
