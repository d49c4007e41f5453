/*
 * Shows the five fields of the response variable in CurRespVar and copies them back only when
 * CheckRespVar passes and the user has typed something. The constructor builds the controls with
 * built-in texts, replaces these with the translated ones, fills the boxes and then starts to
 * track typing in bEdited. That flag decides whether OK writes and is what Cancel hands to
 * OkToCancel. Giving up goes through reject, which empties CurKey for the caller to see.
 */
#include "setup/frmrv.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "platform/msgbox.h"
#include "platform/specialvalues.h"
#include "platform/valuetext.h"
#include "setup/itemchecks.h"
#include "platform/textbox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// The label must exist before its box: as its buddy, the box takes the focus when the caption's &
// letter is pressed, as Alt+N does for "&Name".
QLineEdit* textBox(QWidget* parent, const char* name, QLabel* label) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    keepStorableLine(t);
    label->setBuddy(t);
    return t;
}

QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

frmRV::frmRV(QWidget* parent) : ModalDialog(QStringLiteral("frmRV"), 75, parent) {
    setWindowTitle(QStringLiteral("Setup Response Variable"));
    lbl1 = labelOf(this, "lbl1", "&Name");
    txtName = textBox(this, "txtName", lbl1);
    lbl2 = labelOf(this, "lbl2", "&Abbreviation");
    txtAbbr = textBox(this, "txtAbbr", lbl2);
    fra1 = new QGroupBox(QStringLiteral("Optional items"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    lbl5 = labelOf(fra1, "lbl5", "&Description");
    txtDesc = textBox(fra1, "txtDesc", lbl5);
    lbl4 = labelOf(fra1, "lbl4", "&Units");
    txtUnits = textBox(fra1, "txtUnits", lbl4);
    txtUnits->setToolTip(QStringLiteral("Units of measurement (optional)"));
    lbl3 = labelOf(fra1, "lbl3", "&Target");
    txtTarget = textBox(fra1, "txtTarget", lbl3);
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* top = new QFormLayout;
    top->addRow(lbl1, txtName);
    top->addRow(lbl2, txtAbbr);
    auto* optional = new QFormLayout(fra1);
    optional->addRow(lbl5, txtDesc);
    optional->addRow(lbl4, txtUnits);
    optional->addRow(lbl3, txtTarget);
    auto* buttons = OkCancelBox(this, cmdOK, cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fra1);
    layout->addWidget(buttons);
    setMinimumWidth(380);

    onClick(cmdOK, QStringLiteral("RVOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("RVCancel"), [this] { cmdCancel_Click(); });

    // The load step.
    setWindowTitle(uiText("RVcap", "Response variable definition"));
    translate();
    txtName->setMaxLength(16);
    txtAbbr->setMaxLength(6);
    // With no current response variable the boxes stay empty, and OK later has nothing to write
    // to.
    if (const auto& rv = app().CurRespVar) {
        txtName->setText(rv->sName);
        txtAbbr->setText(rv->sAbbr);
        txtDesc->setText(rv->sDesc);
        txtUnits->setText(rv->sUnits);
        txtTarget->setText(ValueToText(rv->fTarget));
    }
    txtUnits->setToolTip(uiText("Unitstt", "Units of measurement (optional)"));
    const QString upTo = uiText("UptoChar", "Up to %s characters");
    txtName->setToolTip(FormatPercentS(upTo, QStringLiteral("16")));
    txtAbbr->setToolTip(FormatPercentS(upTo, QStringLiteral("6")));
    QString tip = uiText("RVtt1", "A target value, or %s to maximise or %s to minimise (optional)");
    // Each call fills one %s, so the order matters: MAX has to land beside "maximise" and MIN
    // beside "minimise".
    ReplacePercentS(tip, QStringLiteral("MAX"));
    ReplacePercentS(tip, QStringLiteral("MIN"));
    txtTarget->setToolTip(tip);
    bEdited = false;
    // textEdited is sent for typing but not for setText, so filling a box from code does not count
    // as an edit.
    for (QLineEdit* box : {txtName, txtAbbr, txtDesc, txtUnits, txtTarget})
        connect(box, &QLineEdit::textEdited, this, [this] { bEdited = true; });
}

void frmRV::cmdOK_Click() {
    AppState& a = app();
    // The check hands the target back through this variable. It starts as MissingValue so that it
    // is defined even if the check leaves it alone.
    float target = MissingValue;
    const EditorCheck check =
        CheckRespVar(*a.ThisProblem(), a.CurKey, txtName->text(), txtTarget->text(), &target);
    // A refused entry keeps the window open with the focus on the control the check names. Nothing
    // has been written yet, so the response variable is still as it was.
    if (!check.passed()) {
        ErrorBox(check.message);
        focusControl(check.focus);
        return;
    }
    // An untouched response variable keeps its values exactly (a target
    // below 1e-5 in size would come back from its text as 0).
    if (bEdited && a.CurRespVar) {
        RespVar& rv = *a.CurRespVar;
        rv.sName = txtName->text();
        rv.sAbbr = txtAbbr->text();
        rv.sDesc = txtDesc->text();
        rv.sUnits = txtUnits->text();
        rv.fTarget = target;
        a.ThisProblem()->bChanged = true;
    }
    accept();
}

void frmRV::cmdCancel_Click() {
    if (OkToCancel(bEdited)) reject();
}

// The key is emptied before the base class ends the dialog, so the caller finds it empty as soon
// as the window is gone.
void frmRV::reject() {
    app().CurKey.clear();
    ModalDialog::reject();
}

} // namespace vx
