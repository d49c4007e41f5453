/*
 * Lets the user split the problem's factors between an available and a used list and put the used
 * ones in order. The constructor fills both lists with factor names from the problem and from
 * DlgStudy; the arrow buttons and a mouse drag then move entries about and set bEdited, without
 * touching the study. Only cmdOK_Click writes: it turns the names back into keys and rebuilds the
 * study's factors from the used list, top to bottom. Since the lists are the only record of the
 * choice until then, leaving by reject needs no undoing.
 */
#include "setup/frmselfac.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "platform/msgbox.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <utility>

namespace vx {

namespace {

// Moves the entry at `row` to the end of `to`.
void moveEntry(QListWidget* from, int row, QListWidget* to) {
    // takeItem removes the entry without deleting it, and addItem gives it to the other list, so
    // the same object moves across and is owned throughout. The row must exist, as takeItem
    // returns null for one that does not.
    QListWidgetItem* item = from->takeItem(row);
    to->addItem(item);
}

} // namespace

frmSelFac::frmSelFac(QWidget* parent) : ModalDialog(QStringLiteral("frmSelFac"), 0, parent) {
    setWindowTitle(QStringLiteral("Select Factors"));
    lbl1 = named(new QLabel(QStringLiteral("Available factors"), this), "lbl1");
    lstAvailable = named(new QListWidget(this), "lstAvailable");
    lbl2 = named(new QLabel(QStringLiteral("Used factors"), this), "lbl2");
    lstUsed = named(new QListWidget(this), "lstUsed");
    cmdLR = makeButton("cmdLR", QStringLiteral(">"));
    cmdLRMany = makeButton("cmdLRMany", QStringLiteral(">>"));
    cmdRL = makeButton("cmdRL", QStringLiteral("<"));
    cmdRLMany = makeButton("cmdRLMany", QStringLiteral("<<"));
    // The arrows say nothing to a screen reader: the tips name them.
    cmdLR->setToolTip(QStringLiteral("Use the selected factor"));
    cmdLRMany->setToolTip(QStringLiteral("Use every factor"));
    cmdRL->setToolTip(QStringLiteral("Stop using the selected factor"));
    cmdRLMany->setToolTip(QStringLiteral("Stop using every factor"));
    lbl3a = named(new QLabel(QStringLiteral("NOTE:  The order of the factors determines the "
                                            "'degree of difficulty' of changing them in any design."),
                             this),
                  "lbl3a");
    lbl3b = named(new QLabel(QStringLiteral("The factor at the top of the list will appear of the "
                                            "left of the set of factors and will be the most "
                                            "difficult to change.  The factor at the bottom of the "
                                            "list will be the easiest to change."),
                             this),
                  "lbl3b");
    lbl3c = named(new QLabel(QStringLiteral("'Drag' items within the list to change their order."),
                             this),
                  "lbl3c");
    for (QLabel* l : {lbl3a, lbl3b, lbl3c}) l->setWordWrap(true);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    lbl1->setBuddy(lstAvailable);
    lbl2->setBuddy(lstUsed);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {cmdLR, cmdLRMany, cmdRL, cmdRLMany}) moves->addWidget(b);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(lbl1, 0, 0);
    grid->addWidget(lbl2, 0, 2);
    grid->addWidget(lstAvailable, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lstUsed, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(lbl3a, 2, 0, 1, 4);
    grid->addWidget(lbl3b, 3, 0, 1, 4);
    grid->addWidget(lbl3c, 4, 0, 1, 4);
    resize(560, 420);

    onClick(cmdLR, QStringLiteral("SelFacMove"), [this] { cmdLR_Click(); });
    onClick(cmdLRMany, QStringLiteral("SelFacMove"), [this] { cmdLRMany_Click(); });
    onClick(cmdRL, QStringLiteral("SelFacMove"), [this] { cmdRL_Click(); });
    onClick(cmdRLMany, QStringLiteral("SelFacMove"), [this] { cmdRLMany_Click(); });
    onClick(cmdOK, QStringLiteral("SelFacOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("SelFacCancel"), [this] { reject(); });
    // Pressing an entry on the used side drops the selection on the available side, so that > does
    // not act on a factor the user has turned away from.
    connect(lstUsed, &QListWidget::itemPressed, this, [this] { lstAvailable->clearSelection(); });
    // The mouse events of a list go to its viewport, not to the list itself, so the filter has to
    // sit there.
    lstUsed->viewport()->installEventFilter(this);

    // The load step. The factors of the study are marked in a set of this
    // window's own: the document's factors stay untouched until OK.
    setWindowTitle(uiText("SFcap", "Factor selection"));
    translate();
    AppState& a = app();
    const Problem& p = *a.ThisProblem();
    QSet<QString> used;
    if (const auto& study = a.DlgStudy)
        for (const auto& item : study->Factors) {
            // The key goes into the set before the noise test, so a noise factor of the study
            // counts as used although neither list shows it. Lower case makes the later comparison
            // ignore case.
            used.insert(item->sText.toLower());
            // A key the problem does not know finds nothing and is left out of the list.
            const auto f = p.Factors.find(item->sText);
            if (f && !(f->iFlag & FactorNoise)) lstUsed->addItem(f->sName);
        }
    for (const auto& f : p.Factors)
        if (!(f->iFlag & FactorNoise) && !used.contains(f->sKey.toLower()))
            lstAvailable->addItem(f->sName);
    SelectFirstAvailable();
}

// Both current rows are dropped first, so at most one list ends up with a current entry. The used
// list gets it only when no factor is available, and with both lists empty there is none.
void frmSelFac::SelectFirstAvailable() {
    lstUsed->setCurrentRow(-1);
    lstAvailable->setCurrentRow(-1);
    if (lstAvailable->count() > 0)
        lstAvailable->setCurrentRow(0);
    else if (lstUsed->count() > 0)
        lstUsed->setCurrentRow(0);
}

void frmSelFac::SelectFirstUsed() {
    lstUsed->setCurrentRow(-1);
    lstAvailable->setCurrentRow(-1);
    if (lstUsed->count() > 0)
        lstUsed->setCurrentRow(0);
    else if (lstAvailable->count() > 0)
        lstAvailable->setCurrentRow(0);
}

// The moved factor goes to the bottom of the used list, so it becomes the easiest to change: with
// A and B in use, adding C gives A, B, C. The top available entry is then selected, so pressing >
// again and again moves the factors over in their listed order.
void frmSelFac::cmdLR_Click() {
    const auto selected = lstAvailable->selectedItems();
    if (!selected.isEmpty()) {
        bEdited = true;
        moveEntry(lstAvailable, lstAvailable->row(selected.first()), lstUsed);
    }
    SelectFirstAvailable();
}

void frmSelFac::cmdLRMany_Click() {
    // Taking row 0 until the list is empty keeps the order of the entries and puts them after
    // those already used. With nothing to move, bEdited stays as it was.
    while (lstAvailable->count() > 0) {
        moveEntry(lstAvailable, 0, lstUsed);
        bEdited = true;
    }
}

void frmSelFac::cmdRL_Click() {
    const auto selected = lstUsed->selectedItems();
    if (!selected.isEmpty()) {
        bEdited = true;
        // A factor given back goes to the end of the available list, not to its place in the
        // problem's order.
        moveEntry(lstUsed, lstUsed->row(selected.first()), lstAvailable);
    }
    SelectFirstUsed();
}

void frmSelFac::cmdRLMany_Click() {
    while (lstUsed->count() > 0) moveEntry(lstUsed, 0, lstAvailable);
    bEdited = true;
    SelectFirstAvailable();
}

void frmSelFac::moveUsed(int from, int to) {
    const int last = lstUsed->count() - 1;
    // A bad source row or a negative target is ignored, while a target past the end is brought
    // back to the last row below.
    if (from < 0 || from > last || to < 0 || to == from) return;
    if (to > last) to = last;
    // Compared again because the limit may have made them equal: in a list of four, a move from 3
    // to 9 becomes 3 to 3 and must not count as an edit.
    if (to == from) return;
    QListWidgetItem* item = lstUsed->takeItem(from);
    // The target counts rows after the removal, so the entry ends exactly at it. With A, B, C, D,
    // a move from 1 to 3 leaves A, C, D and then gives A, C, D, B.
    lstUsed->insertItem(to, item);
    lstUsed->setCurrentRow(to);
    bEdited = true;
}

// A drag is a left press on an entry followed by a release anywhere: the press stores the row and
// the release hands both rows to moveUsed. A plain click releases on the same row, so it moves
// nothing. The events are still passed on, which leaves the list's own selection working.
bool frmSelFac::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstUsed->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                // A press on the empty part of the list gives row -1, which means that no drag is
                // under way.
                iDragIndex = lstUsed->indexAt(e->position().toPoint()).row();
                if (iDragIndex >= 0) lstUsed->viewport()->setCursor(Qt::SizeVerCursor);
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton && iDragIndex >= 0) {
                lstUsed->viewport()->unsetCursor();
                const QPoint pos = e->position().toPoint();
                int target = lstUsed->indexAt(pos).row();
                // Below the last entry: the bottom; above the first: the top.
                if (target < 0) target = pos.y() < 0 ? 0 : lstUsed->count() - 1;
                // The stored row is reset before the move, so an error in the move cannot leave a
                // drag pending.
                const int from = std::exchange(iDragIndex, -1);
                Guarded(QStringLiteral("SelFacDrag"), [&] { moveUsed(from, target); });
            }
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void frmSelFac::cmdOK_Click() {
    if (lstUsed->count() == 0) {
        ErrorBox(uiText("SFerr1", "Please choose at least one factor."));
        return;
    }
    // Nothing moved means nothing to write: rejecting leaves the study's factors, noise factors
    // included, as they are.
    if (!bEdited) {
        reject();
        return;
    }
    AppState& a = app();
    const Problem& p = *a.ThisProblem();
    Study& study = *a.DlgStudy;
    study.Factors.clear();
    for (int i = 0; i < lstUsed->count(); ++i) {
        // The lists hold names only, so each name is looked up in the problem to get the key the
        // study stores. This relies on the names being distinct, as the first match is taken.
        const QString name = lstUsed->item(i)->text();
        for (const auto& f : p.Factors)
            if (f->sName == name) {
                study.Factors.add(std::make_shared<Item>(Item{f->sKey}));
                break;
            }
    }
    accept();
}

} // namespace vx
