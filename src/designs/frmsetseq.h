#pragma once
// frmSetSeq: the run-sequence editor of DlgStudy. Row p always shows run p
// with its factor levels; column 0 shows the run's place in the order of the
// replication on show. "Edit run order" clears every replication and lets
// the user click the runs in the order they are to be done. Changes go into
// the study at once; the window closes only on a complete order.

#include "designs/seqeditor.h"
#include "guibase/modaldialog.h"

#include <memory>

class QLabel;
class QPushButton;
class QScrollBar;

namespace vx {

class FlexGrid;
class Study;

class frmSetSeq : public ModalDialog {
    Q_OBJECT
public:
    explicit frmSetSeq(QWidget* parent = nullptr);

    FlexGrid* grd1 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblRep = nullptr;
    QScrollBar* vs1 = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdScramble = nullptr;
    QPushButton* cmdPropagate = nullptr;
    QPushButton* cmdOK = nullptr;

    const SeqEditor* editor() const { return m_editor.get(); }

public slots:
    // OK, the close box and Escape alike close only on a complete order.
    void reject() override;

private:
    void load();
    void FillSeqGrid();
    void vs1_Change(int value);
    void cmdEdit_Click();
    void cmdScramble_Click();
    void cmdPropagate_Click();
    void grd1_EnterCell(int row);
    bool orderComplete();
    void updateMoves();

    std::shared_ptr<Study> m_study;
    std::unique_ptr<SeqEditor> m_editor;
    bool bLoading = false;
    int nF = 0;
};

} // namespace vx
