/*
 * Shows the run order of one replication at a time in a grid and changes it through a SeqEditor,
 * which holds the current replication and the next number to give. The handlers follow one
 * pattern: tell the editor what to do, then redraw from what it reports, so the grid keeps no
 * order of its own. Signals are connected before load() runs, and bLoading keeps the handlers
 * quiet while the controls are being filled. OK and the other ways of closing pass through
 * orderComplete().
 */
#include "designs/frmsetseq.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "guibase/mainwindowlink.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/vxerror.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace vx {

frmSetSeq::frmSetSeq(QWidget* parent) : ModalDialog(QStringLiteral("frmSetSeq"), 82, parent) {
    setWindowTitle(QStringLiteral("Edit run sequence"));
    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    lbl1 = new QLabel(QStringLiteral("Replication"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lblRep = new QLabel(this);
    lblRep->setObjectName(QStringLiteral("lblRep"));
    lblRep->setFrameShape(QFrame::StyledPanel);
    lblRep->setAlignment(Qt::AlignCenter);
    vs1 = new QScrollBar(Qt::Vertical, this);
    vs1->setObjectName(QStringLiteral("vs1"));
    lbl1->setBuddy(vs1);
    cmdEdit = makeButton("cmdEdit", QStringLiteral("Edit run order"));
    cmdScramble = makeButton("cmdScramble", QStringLiteral("Scramble run order"));
    cmdPropagate = makeButton("cmdPropagate", QStringLiteral("Make all reps like this one"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));

    auto* side = new QGridLayout;
    side->addWidget(lbl1, 0, 0, 1, 2);
    side->addWidget(lblRep, 1, 0);
    side->addWidget(vs1, 1, 1);
    side->addWidget(cmdEdit, 2, 0, 1, 2);
    side->addWidget(cmdScramble, 3, 0, 1, 2);
    side->addWidget(cmdPropagate, 4, 0, 1, 2);
    side->setRowStretch(5, 1);
    side->addWidget(cmdOK, 6, 0, 1, 2);
    auto* layout = new QGridLayout(this);
    layout->addWidget(grd1, 0, 0);
    layout->addLayout(side, 0, 1);
    layout->setColumnStretch(0, 1);
    resize(640, 420);

    onClick(cmdEdit, QStringLiteral("cmdEdit"), [this] { cmdEdit_Click(); });
    onClick(cmdScramble, QStringLiteral("cmdScramble"), [this] { cmdScramble_Click(); });
    onClick(cmdPropagate, QStringLiteral("cmdPropagate"), [this] { cmdPropagate_Click(); });
    // There is no Cancel button: OK makes the same check as reject(), but ends with accept().
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] {
        if (orderComplete()) accept();
    });
    connect(vs1, &QScrollBar::valueChanged, this,
            [this](int v) { Guarded(QStringLiteral("vs1_Change"), [&] { vs1_Change(v); }); });
    connect(grd1, &FlexGrid::enterCell, this,
            [this](int row, int) { Guarded(QStringLiteral("grd1_EnterCell"), [&] { grd1_EnterCell(row); }); });
    load();
}

void frmSetSeq::load() {
    bLoading = true;
    // Holding a shared pointer keeps the study alive for as long as the window exists, even if
    // DlgStudy is changed meanwhile.
    m_study = app().DlgStudy;
    Guarded(QStringLiteral("LoadSelSeq"), [&] {
        // Throwing here leaves m_editor null. The handlers test for that and do nothing, and
        // orderComplete() lets the window close.
        if (!m_study) throw VxError(ErrInvalidCall, QStringLiteral("No study is selected"));
        Study& s = *m_study;
        m_editor = std::make_unique<SeqEditor>(s);
        lblRep->setText(QStringLiteral("1"));
        // One step beyond each end, so that the scroller wraps round.
        vs1->setRange(0, s.iReps + 1);
        // Moving the scroller from 0 to 1 sends valueChanged, which vs1_Change ignores because
        // bLoading is still set.
        vs1->setValue(1);
        nF = s.Factors.count();
        setWindowTitle(uiText("SEQcap", "Edit run sequence"));
        translate();
        CentreOverMainWindow(this);
        // Column 0 holds the sequence number, the factors follow from column 1, and one spare
        // column ends the row: 3 factors make 5 columns.
        grd1->setCols(nF + 2);
        // One heading row comes on top, so grid row p and run p have the same number.
        grd1->setRows(s.iNumRuns + 1);
        grd1->setFixedRows(1);
        grd1->setFixedCols(0);
        for (int c = 0; c < nF + 2; ++c) {
            grd1->setColWidth(c, 800);
            grd1->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        grd1->setText(0, 0, uiText("Seq", "Seq"));
        for (int j = 1; j <= nF; ++j)
            grd1->setText(0, j, s.GetPFactorName2(s.GetFactorKey(j)));
        FillSeqGrid();
        // Must happen while bLoading is set: entering a cell otherwise counts as a click that
        // gives the run its number.
        if (s.iNumRuns > 0) grd1->select(1, 0);
    });
    // Stands outside the guarded block so that the flag is cleared after a failed load too.
    bLoading = false;
}

// Redraws the whole table for the editor's current replication. The loop is bounded by the grid's
// rows as well as by the runs, so it cannot write past the grid if the two differ.
void frmSetSeq::FillSeqGrid() {
    if (!m_editor) return;
    const Study& s = *m_study;
    grd1->clearScrollable();
    for (int p = 1; p <= s.iNumRuns && p < grd1->rows(); ++p) {
        // A cell that cannot be filled stays empty; the rest is still shown.
        try {
            const int k = m_editor->positionOf(p);
            // A position of 0 or less means that the run has no place yet, and its cell is left
            // blank.
            grd1->setText(p, 0, k > 0 ? QString::number(k) : QString());
            for (int j = 1; j <= nF; ++j)
                grd1->setText(p, j, s.GetTreatmentLevelText(j, p));
        } catch (const std::exception&) {
        }
    }
}

// Locks the scroller and the copy button until the replication on show is done, so a half-numbered
// order can neither be left nor copied to the others. Callers must have checked m_editor.
void frmSetSeq::updateMoves() {
    const bool on = m_editor->shownRepDone();
    vs1->setEnabled(on);
    cmdPropagate->setEnabled(on);
}

void frmSetSeq::vs1_Change(int value) {
    if (bLoading || !m_editor) return;
    // The value may be one of the two end steps. With 3 replications the range is 0 to 4, and 4 is
    // no replication, so the number to show is read back from curRep() instead of being taken from
    // the scroller.
    m_editor->showRep(value);
    {
        // Without the block, setting the scroller would call this handler again. The braces end
        // the block as soon as the value is set.
        const QSignalBlocker block(vs1);
        vs1->setValue(m_editor->curRep());
    }
    lblRep->setText(QString::number(m_editor->curRep()));
    FillSeqGrid();
}

void frmSetSeq::cmdEdit_Click() {
    if (!m_editor) return;
    // Renumbering starts in the editor first, so that the refill shows the cleared places.
    m_editor->startRenumbering();
    FillSeqGrid();
    // On the heading, so that the first click on any run is a change of cell.
    grd1->select(0, 0);
    updateMoves();
}

void frmSetSeq::cmdScramble_Click() {
    if (!m_editor) return;
    m_editor->scramble();
    FillSeqGrid();
    updateMoves();
}

void frmSetSeq::cmdPropagate_Click() {
    if (!m_editor) return;
    m_editor->propagate();
    FillSeqGrid();
}

void frmSetSeq::grd1_EnterCell(int row) {
    if (bLoading || !m_editor) return;
    // The editor decides whether the row may take a number; when it refuses, the cell and the
    // buttons stay as they are.
    if (!m_editor->numberRun(row)) return;
    // nextSeq() has already moved on, so the number just given is one less: after the first click
    // it is 2 and the cell shows 1. One cell changes, so no full refill is needed.
    grd1->setText(row, 0, QString::number(m_editor->nextSeq() - 1));
    updateMoves();
}

bool frmSetSeq::orderComplete() {
    // Starting from true means that an exception in the check counts as complete. Otherwise a
    // study that cannot be checked would keep the window open for good.
    bool complete = true;
    // A study without a data array has no order to check.
    try {
        complete = !m_editor || m_editor->allRunsSequenced();
    } catch (const std::exception&) {
    }
    if (complete) return true;
    ErrorBox(uiText("SEQerr1", "The run order is incomplete: please give every run of every "
                               "replication its place."));
    return false;
}

void frmSetSeq::reject() {
    if (orderComplete()) ModalDialog::reject();
}

} // namespace vx
