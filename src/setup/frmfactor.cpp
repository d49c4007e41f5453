/*
 * Loads the scratch factor TempFactor into a dialog, lets the user change its texts, flags and
 * level grid, and has ValidateFactor check the result when OK or Next is pressed. Grid edits run
 * through levelEdited, which closes gaps, and then showCodings, which works out the coding column
 * again. Both closing buttons share accepted, which takes in the cell still being typed,
 * validates, and reports through DlgResult and the problem's bChanged flag. TempFactor, CurKey and
 * DlgResult must be set before construction, because the constructor reads all three.
 */
#include "setup/frmfactor.h"

#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/helpers.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "guibase/mainwindowlink.h"
#include "model/studycopy.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/valuetext.h"
#include "platform/textbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// Column 0 is the fixed column with the level numbers, so the entered data starts at column 1.
constexpr int ColCoding = 1;
constexpr int ColValue = 2;
constexpr int ColDesc = 3;

// Removes the studies tagged as users of the factor, with their tree nodes
// when the main window is up.
void deleteTaggedStudies() {
    ZapTaggedStudies(MainWindowNodeRemover());
}

} // namespace

frmFactor::frmFactor(QWidget* parent) : ModalDialog(QStringLiteral("frmFactor"), 70, parent) {
    setWindowTitle(QStringLiteral("Setup a Factor"));
    lbl1 = named(new QLabel(QStringLiteral("&Name"), this), "lbl1");
    txtName = named(new QLineEdit(this), "txtName");
    keepStorableLine(txtName);
    lbl1->setBuddy(txtName);
    lbl4 = named(new QLabel(QStringLiteral("&Abbreviation (optional)"), this), "lbl4");
    txtAbbr = named(new QLineEdit(this), "txtAbbr");
    keepStorableLine(txtAbbr);
    lbl4->setBuddy(txtAbbr);
    lbl2 = named(new QLabel(QStringLiteral("&Description (optional)"), this), "lbl2");
    txtDesc = named(new QLineEdit(this), "txtDesc");
    keepStorableLine(txtDesc);
    lbl2->setBuddy(txtDesc);
    lbl3 = named(new QLabel(QStringLiteral("&Levels"), this), "lbl3");
    grdLevels = named(new FlexGrid(this), "grdLevels");
    keepStorable(grdLevels);
    lbl3->setBuddy(grdLevels);
    chkNumeric = named(new QCheckBox(QStringLiteral(" Factor is discrete / non-numeric"), this),
                       "chkNumeric");
    chkControlled = named(
        new QCheckBox(QStringLiteral(" This is a known, controllable noise factor"), this),
        "chkControlled");
    lbl5 = named(new QLabel(QStringLiteral("NOTE:  If this factor is to be used for regression you "
                                           "should enter TWO levels representing the minimum and "
                                           "maximum values of interest."),
                            this),
                 "lbl5");
    lbl5->setWordWrap(true);
    cmdNext = makeButton("cmdNext", QStringLiteral("Next >>"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* boxes = new QGridLayout;
    boxes->addWidget(lbl1, 0, 0);
    boxes->addWidget(txtName, 0, 1);
    boxes->addWidget(lbl4, 1, 0);
    boxes->addWidget(txtAbbr, 1, 1);
    boxes->addWidget(lbl2, 2, 0);
    boxes->addWidget(txtDesc, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdNext);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(lbl3);
    layout->addWidget(grdLevels);
    layout->addWidget(chkNumeric);
    layout->addWidget(chkControlled);
    layout->addWidget(lbl5);
    layout->addLayout(buttons);

    // One heading row plus one row for each possible level, so level n sits in grid row n.
    grdLevels->setRows(MaxLevels + 1);
    grdLevels->setCols(4);
    grdLevels->setFixedRows(1);
    grdLevels->setFixedCols(1);
    grdLevels->setEditable(true);
    grdLevels->setColWidth(0, 400);
    grdLevels->setColWidth(ColCoding, 900);
    grdLevels->setColWidth(ColValue, 1300);
    grdLevels->setColWidth(ColDesc, 3400);
    // The grid is exactly as large as its cells: eight levels and no more.
    grdLevels->setFixedSize(grdLevels->horizontalHeader()->length() + 2 * grdLevels->frameWidth(),
                            grdLevels->verticalHeader()->length() + 2 * grdLevels->frameWidth());
    grdLevels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdLevels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    onClick(cmdOK, QStringLiteral("FactorOK"), [this] { cmdOK_Click(); });
    onClick(cmdNext, QStringLiteral("FactorNext"), [this] { cmdNext_Click(); });
    onClick(cmdCancel, QStringLiteral("FactorCancel"), [this] { cmdCancel_Click(); });

    // The load step.
    AppState& a = app();
    setWindowTitle(uiText("Fcap", "Factor definition"));
    translate();
    txtName->setMaxLength(16);
    txtAbbr->setMaxLength(6);
    const QString upTo = uiText("UptoChar", "Up to %s characters");
    txtName->setToolTip(FormatPercentS(upTo, QStringLiteral("16")));
    txtAbbr->setToolTip(FormatPercentS(upTo, QStringLiteral("6")));
    grdLevels->setText(0, ColCoding, uiText("Coding", "Coding"));
    grdLevels->setText(0, ColValue, uiText("Value", "Value"));
    grdLevels->setText(0, ColDesc, uiText("Desc", "Description"));
    for (int r = 1; r <= MaxLevels; ++r) grdLevels->setText(r, 0, QString::number(r));

    const Factor& f = *a.TempFactor();
    // Zero stands for a factor that is not in use. Otherwise this keeps the level count from
    // opening time, for example 3, so that ValidateFactor can compare the count entered later with
    // it.
    iUsedLevels = IsFactorUsed(a.CurKey) ? f.levelCount() : 0;
    txtName->setText(f.sName);
    txtDesc->setText(f.sDesc);
    txtAbbr->setText(f.sAbbr);
    // The second bound keeps the loop inside the grid, which has no rows beyond MaxLevels.
    for (int i = 1; i <= f.levelCount() && i <= MaxLevels; ++i) {
        grdLevels->setText(i, ColCoding, FormatSFn(3, f.GetCoded(i)));
        grdLevels->setText(i, ColValue, f.levelText(i));
        grdLevels->setText(i, ColDesc, f.level(i).sDesc);
    }
    chkNumeric->setChecked(f.iFlag & FactorNonNumeric);
    // Setting the check box in code does not emit clicked, so the heading has to be brought into
    // line by hand here.
    setValueHeading();
    chkControlled->setChecked(f.iFlag & FactorNoise);
    // DlgResult serves both ways: a positive value on entry allows Next, and accepted later
    // overwrites it with 0 for OK or 1 for Next.
    cmdNext->setEnabled(a.DlgResult > 0);
    bEdited = false;

    // QLineEdit emits textEdited for the user's typing but not for setText, so texts set by code
    // do not count as edits.
    for (QLineEdit* box : {txtName, txtAbbr, txtDesc})
        connect(box, &QLineEdit::textEdited, this, [this] { bEdited = true; });
    // The check box is part of the form that LevelCodings reads, so a click has to refresh the
    // codings as well as the heading.
    connect(chkNumeric, &QCheckBox::clicked, this, [this] {
        bEdited = true;
        setValueHeading();
        showCodings();
    });
    connect(chkControlled, &QCheckBox::clicked, this, [this] { bEdited = true; });
    // A cell opens for typing as soon as it is entered. The focus test keeps the editor closed
    // while the user is elsewhere in the dialog, and the second test avoids starting an edit
    // within an edit.
    connect(grdLevels, &FlexGrid::enterCell, this, [this](int, int) {
        if (grdLevels->hasGridFocus() && !grdLevels->isEditing())
            Guarded(QStringLiteral("EnterCell"), [&] { grdLevels->startEdit(); });
    });
    // With values in rows 1 and 2, row 3 can be typed in and row 4 is refused. The test looks at
    // the value above, so it holds for the description column too.
    connect(grdLevels, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        // Levels are entered from the top without gaps; the coding is worked out.
        if (col == ColCoding || (row > 1 && grdLevels->text(row - 1, ColValue).trimmed().isEmpty()))
            *cancel = true;
    });
    connect(grdLevels, &FlexGrid::afterEdit, this, [this](int row, int) {
        Guarded(QStringLiteral("AfterEdit"), [&] { levelEdited(row); });
    });
}

void frmFactor::setValueHeading() {
    grdLevels->setText(0, ColValue, chkNumeric->isChecked() ? uiText("Name", "Name")
                                                            : uiText("Value", "Value"));
}

// Runs after an edit in either column but tests only the value, so a description typed beside an
// empty value is dropped with its row. Values 10, 20, 30 with the 20 emptied become 10, 30 and a
// blank third row.
void frmFactor::levelEdited(int row) {
    bEdited = true;
    if (grdLevels->text(row, ColValue).trimmed().isEmpty()) {
        // A level without a value goes, and the ones below move up.
        for (int r = row; r < MaxLevels; ++r) {
            // The coding column is left out of the move because showCodings rewrites it for the
            // whole grid afterwards.
            grdLevels->setText(r, ColValue, grdLevels->text(r + 1, ColValue));
            grdLevels->setText(r, ColDesc, grdLevels->text(r + 1, ColDesc));
        }
        // The last row has nothing below it to copy from. Without this step a full grid would show
        // its last level twice after the move.
        grdLevels->setText(MaxLevels, ColValue, QString());
        grdLevels->setText(MaxLevels, ColDesc, QString());
    }
    showCodings();
}

void frmFactor::showCodings() {
    // The codings come from the current controls, not from TempFactor, and are counted from zero
    // while grid rows count from 1.
    const auto codings = LevelCodings(form());
    for (int r = 1; r <= MaxLevels; ++r) grdLevels->setText(r, ColCoding, codings[r - 1]);
}

FactorForm frmFactor::form() const {
    FactorForm f;
    f.name = txtName->text();
    f.abbr = txtAbbr->text();
    f.desc = txtDesc->text();
    f.nonNumeric = chkNumeric->isChecked();
    f.noise = chkControlled->isChecked();
    // Blank rows are copied too, so rows[n - 1] stands for grid row n whatever the user has filled
    // in.
    for (int r = 1; r <= MaxLevels; ++r)
        f.rows[r - 1] = {grdLevels->text(r, ColCoding), grdLevels->text(r, ColValue),
                         grdLevels->text(r, ColDesc)};
    return f;
}

// The result turns true only at the very last step, so each early return inside the block counts
// as a refusal and keeps the dialog open.
bool frmFactor::ValidateForm() {
    bool ok = false;
    Guarded(QStringLiteral("ValidateForm"), [&] {
        AppState& a = app();
        const FactorCheck check = ValidateFactor(*a.TempFactor(), form(), *a.ThisProblem(), a.CurKey,
                                                 settings().SortLevels != 0, iUsedLevels);
        // Kept in a member because accepted moves the focus only after this method has returned.
        ctlFocus = check.focus;
        if (!check.passed()) {
            ErrorBox(check.message);
            return;
        }
        // The question comes after the check has passed, so studies are not deleted for a factor
        // that is refused anyway. Answering No deletes nothing and returns to the dialog.
        if (check.askDeleteStudies) {
            if (!WarnYesNo(uiText("Fmsg2", "The number of levels has changed, so the studies "
                                           "that use this factor will be deleted. Do you wish "
                                           "to go on?")))
                return;
            deleteTaggedStudies();
        }
        ok = true;
    });
    return ok;
}

void frmFactor::accepted(int result) {
    // A level still being typed counts.
    grdLevels->finishEdit();
    if (!ValidateForm()) {
        focusControl(ctlFocus);
        return;
    }
    // Set only once validation has passed, so a refused attempt leaves the caller's value, and
    // with it the state Next was enabled from, as it was.
    app().DlgResult = result;
    // Pressing OK on an untouched factor does not mark the problem as changed here.
    if (bEdited) app().ThisProblem()->bChanged = true;
    accept();
}

void frmFactor::cmdOK_Click() {
    accepted(0);
}

void frmFactor::cmdNext_Click() {
    accepted(1);
}

void frmFactor::cmdCancel_Click() {
    if (OkToCancel(bEdited)) reject();
}

void frmFactor::reject() {
    // The open cell is abandoned first, so half-typed text is not taken in. CurKey is emptied
    // before the base class closes the dialog, so the caller already finds it empty when the
    // dialog returns.
    grdLevels->cancelEdit();
    app().CurKey.clear();
    ModalDialog::reject();
}

} // namespace vx
