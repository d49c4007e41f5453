/*
 * Completes the scratch study with its response variables, replications and run order. The grid
 * lists the problem's response variables and carries their keys in a hidden column, which links a
 * checked row to its variable. cmdNext_Click gathers the input into a form, has WizardFinishStudy
 * check it and then adds the study to the problem under CurKey, which frmWiz06 has set. TempStudy
 * is empty afterwards.
 */
#include "setup/frmwiz08.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "guibase/wrapcheckbox.h"
#include "platform/flexgrid.h"
#include "setup/wizardchecks.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vx {

namespace {

// Column numbers of grdRVs; the setCols call in the constructor has to cover them all.
constexpr int ColCheck = 0;
constexpr int ColKey = 1;
constexpr int ColName = 2;

} // namespace

frmWiz08::frmWiz08(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz08"), QStringLiteral("study"), true,
                 QStringLiteral("Finish")) {
    lblRVs = makeLabel(
        "lblRVs",
        QStringLiteral("To complete the study setup, select one or more response variables to "
                       "monitor - you will record a reading for each one per run (treatment "
                       "combination) per replication.  Check the box by each response variable "
                       "to use in the box on the right."));
    grdRVs = new FlexGrid(this);
    grdRVs->setObjectName(QStringLiteral("grdRVs"));
    lblRVs->setBuddy(grdRVs);
    lblRepsExplain = makeLabel(
        "lblRepsExplain",
        QStringLiteral("Each replication runs the whole design once more.  Replications show "
                       "how much the results vary when nothing is changed, so two or more are "
                       "usual."));
    lblReps = makeLabel("lblReps", QStringLiteral("Replications:"));
    txtReps = makeLineEdit("txtReps", lblReps);
    // Four zeros in the box's own font plus 12 pixels. This sets the look only and does not limit
    // what can be typed.
    txtReps->setFixedWidth(txtReps->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    chkRnd = new WrapCheckBox(QStringLiteral("Randomise the run order (good practice).  Without it "
                                          "the data are collected in standard order."),
                           this);
    chkRnd->setObjectName(QStringLiteral("chkRnd"));
    lblEnd = makeLabel(
        "lblEnd",
        QStringLiteral("This concludes the study setup!  Click [< Previous] if you need to review "
                       "the setup or make any changes, otherwise click [Finish].  You will be able "
                       "to adjust your problem and add more factors, response variables and "
                       "studies at a later time."));

    auto* reps = new QHBoxLayout;
    reps->addWidget(lblReps);
    reps->addWidget(txtReps);
    reps->addStretch();
    auto* content = new QVBoxLayout;
    content->addWidget(lblRVs);
    content->addWidget(grdRVs, 1);
    content->addWidget(lblRepsExplain);
    content->addLayout(reps);
    content->addWidget(chkRnd);
    content->addWidget(lblEnd);
    setContent(content);

    setWindowTitle(uiText("WIZ8cap", "Varidex Setup Wizard - Study preparation (3)"));
    // One row per response variable of the problem, however many it has.
    const Problem& p = *app().ThisProblem();
    // The columns are laid out while the grid has a row to address them by,
    // so that a problem without response variables gives an empty list.
    grdRVs->setCols(3);
    grdRVs->setRows(1);
    grdRVs->setFixedRows(0);
    grdRVs->setFixedCols(0);
    grdRVs->setEditable(true);
    grdRVs->setColWidth(ColCheck, 300);
    // Width 0 hides the keys from the user, while cmdNext_Click can still read them from the
    // cells.
    grdRVs->setColWidth(ColKey, 0);
    grdRVs->setColWidth(ColName, 3600);
    grdRVs->setRows(p.RespVars.count());
    int row = 0;
    for (const auto& rv : p.RespVars) {
        grdRVs->setCellChecked(CellRange(row, ColCheck), CheckState::Unchecked);
        grdRVs->setCellAlignment(CellRange(row, ColCheck), Qt::AlignCenter);
        grdRVs->setText(row, ColKey, rv->sKey);
        grdRVs->setText(row, ColName, rv->sName);
        ++row;
    }
    // The first variable starts out checked, so a problem with a single one needs no click. The
    // test keeps an empty grid from being addressed at row 0.
    if (grdRVs->rows() > 0) grdRVs->setCellChecked(CellRange(0, ColCheck), CheckState::Checked);
    // Only the check boxes change.
    connect(grdRVs, &FlexGrid::beforeEdit, this, [](int, int col, bool* cancel) {
        // The grid as a whole is editable so that the boxes can be clicked. Without this, the
        // names could be overtyped as well.
        if (col != ColCheck) *cancel = true;
    });
    chkRnd->setChecked(true);
    txtReps->setText(QStringLiteral("2"));
}

void frmWiz08::cmdNext_Click() {
    AppState& a = app();
    WizardStudyForm form;
    // Keys are gathered in row order: with rows 0 and 2 checked, the form gets the keys of the
    // first and third variables. With nothing checked the list stays empty, and the check below
    // has to judge it.
    for (int r = 0; r < grdRVs->rows(); ++r)
        if (grdRVs->cellChecked(r, ColCheck) == CheckState::Checked)
            form.respVars << grdRVs->text(r, ColKey);
    form.reps = txtReps->text();
    form.randomised = chkRnd->isChecked();
    // This is a handle of its own, not a reference to TempStudy, so the study stays alive when
    // TempStudy is reset below.
    const auto study = a.TempStudy();
    // After a refusal the study is not added and TempStudy still holds it, so the user can correct
    // the input and click Finish again.
    if (!passes(WizardFinishStudy(*study, form, programRandom()))) return;
    // frmWiz06 wrote CurKey into the study's sKey as well, so the key in the collection and the
    // study's own key agree.
    a.ThisProblem()->Studies.add(study, a.CurKey);
    // The study belongs to the document now.
    a.TempStudy().reset();
    leave(WizardNext);
}

} // namespace vx
