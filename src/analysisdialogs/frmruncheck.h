#pragma once
// frmRunCheck: what a group of runs of CurStudy has in common. The user
// types run numbers; the window lists every factor whose setting is the same
// in all of them, and can append the list to the print log.

#include "guibase/modaldialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace vx {

class frmRunCheck : public ModalDialog {
    Q_OBJECT
public:
    explicit frmRunCheck(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QLineEdit* txtRunList = nullptr;
    QPushButton* cmdCheck = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* lbl2 = nullptr;
    QListWidget* lst1 = nullptr;
    QToolButton* cmdSendLog = nullptr;
    QPushButton* cmdOK = nullptr;

    void ClearRunCheck();
    void cmdCheck_Click();
    void cmdClear_Click();
    void cmdSendLog_Click();
};

} // namespace vx
