#pragma once
// frmSelFac: which of the problem's factors the study DlgStudy uses, and in
// which order (the first is the hardest to change and gets contrast letter
// A). Noise factors never appear: they enter a study through a blocked
// design and leave it whenever the selection is rewritten. OK after a change
// rewrites the study's factors and accepts; OK without a change, Cancel and
// the close box reject and leave the study as it was.

#include "guibase/modaldialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vx {

class frmSelFac : public ModalDialog {
    Q_OBJECT
public:
    explicit frmSelFac(QWidget* parent = nullptr);

    QLabel* lbl1 = nullptr;
    QListWidget* lstAvailable = nullptr;
    QLabel* lbl2 = nullptr;
    QListWidget* lstUsed = nullptr;
    QPushButton* cmdLR = nullptr;
    QPushButton* cmdLRMany = nullptr;
    QPushButton* cmdRL = nullptr;
    QPushButton* cmdRLMany = nullptr;
    QLabel* lbl3a = nullptr;
    QLabel* lbl3b = nullptr;
    QLabel* lbl3c = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdLR_Click();
    void cmdLRMany_Click();
    void cmdRL_Click();
    void cmdRLMany_Click();
    void cmdOK_Click();
    // Moves the used factor at position from (0-based) to position to, as a
    // drag within the used list does.
    void moveUsed(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectFirstAvailable();
    void SelectFirstUsed();

    bool bEdited = false;
    int iDragIndex = -1;
};

} // namespace vx
