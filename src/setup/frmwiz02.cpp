/*
 * Collects one factor at a time from two text fields and a level grid and hands it to
 * WizardAddFactor under the key in m_key. SetKey decides whether that is a fresh key or the key of
 * an existing factor. cmdAdd_Click stores the factor and resets the page, and cmdNext_Click reuses
 * it before leaving. Text still in the grid's editor is not yet in a cell, so both handlers call
 * finishEdit before the cells are read.
 */
#include "setup/frmwiz02.h"

#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "setup/wizardchecks.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx {

namespace {

// Used for the name box and for the number in its label, so that the two agree.
constexpr int NameLimit = 16;

} // namespace

frmWiz02::frmWiz02(QWidget* parent)
    : WizardPage(parent, QStringLiteral("frmWiz02"), QStringLiteral("factor"), true) {
    lblExplain1 = makeLabel(
        "lblExplain1",
        QStringLiteral("The inputs to the experiment are called 'factors' - these are parameters "
                       "that (may) affect the output from the process.  When you set up a study "
                       "later in the wizard, you will select one or more factors from the list "
                       "available for the problem."));
    lblFactorName = makeLabel("lblFactorName", QStringLiteral("Factor name"));
    txtName = makeLineEdit("txtName", lblFactorName, NameLimit);
    lblDesc = makeLabel("lblDesc", QStringLiteral("Factor description (optional)"));
    txtDesc = makeLineEdit("txtDesc", lblDesc);
    lblExplain2 = makeLabel(
        "lblExplain2",
        QStringLiteral("When the experiment is performed, the factor is set at various 'levels' "
                       "which are representative of the possible range of settings.  In Varidex, "
                       "the number of levels should be small (2 is very common) and cannot be "
                       "more than 8."));
    lblLevels = makeLabel("lblLevels", QStringLiteral("Enter the names (or values) for the levels "
                                                      "in this table:"));
    grdLevels = new FlexGrid(this);
    keepStorable(grdLevels);
    grdLevels->setObjectName(QStringLiteral("grdLevels"));
    lblLevels->setBuddy(grdLevels);
    cmdAdd = makeButton("cmdAdd", QStringLiteral("Add factor"));

    auto* levels = new QHBoxLayout;
    levels->addWidget(grdLevels);
    levels->addWidget(cmdAdd, 0, Qt::AlignBottom);
    levels->addStretch();
    auto* content = new QVBoxLayout;
    content->addWidget(lblExplain1);
    content->addWidget(lblFactorName);
    content->addWidget(txtName);
    content->addWidget(lblDesc);
    content->addWidget(txtDesc);
    content->addWidget(lblExplain2);
    content->addWidget(lblLevels);
    content->addLayout(levels);
    setContent(content);

    onClick(cmdAdd, QStringLiteral("Wiz02Add"), [this] { cmdAdd_Click(); });

    // The load step.
    setWindowTitle(uiText("WIZ2cap", "Varidex Setup Wizard - Factor definition"));
    Guarded(QStringLiteral("Wiz02Load"), [&] {
        lblFactorName->setText(FormatPercentS(
            uiText("WIZmsg1", "Factor name (up to %s characters)"), QString::number(NameLimit)));
        // Row 0 holds the heading and column 0 the level numbers, so level r stands in row r,
        // column 1. The other methods rely on this layout.
        grdLevels->setRows(MaxLevels + 1);
        grdLevels->setCols(2);
        grdLevels->setFixedRows(1);
        grdLevels->setFixedCols(1);
        grdLevels->setEditable(true);
        grdLevels->setText(0, 1, uiText("Name", "Name"));
        for (int r = 1; r <= MaxLevels; ++r)
            grdLevels->setText(r, 0, QString::number(r));
        grdLevels->setColWidth(0, 400);
        grdLevels->setColWidth(1, 2000);
        grdLevels->setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
        grdLevels->setColMaxLength(1, LevelNameLimit);
        // Exactly as large as its cells: eight levels and no more.
        grdLevels->setFixedSize(
            grdLevels->horizontalHeader()->length() + 2 * grdLevels->frameWidth(),
            grdLevels->verticalHeader()->length() + 2 * grdLevels->frameWidth());
        // The grid already has the size of its cells, so a scroll bar would only cover part of
        // them.
        grdLevels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grdLevels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    });
    // Entering a cell opens its editor at once. The focus test keeps a move made by code from
    // opening an editor while the user is elsewhere, and the isEditing test keeps a running edit
    // from being started again.
    connect(grdLevels, &FlexGrid::enterCell, this, [this](int, int) {
        if (grdLevels->hasGridFocus() && !grdLevels->isEditing())
            Guarded(QStringLiteral("EnterCell"), [&] { grdLevels->startEdit(); });
    });
    // Enter, whichever key and modifiers, ends the level and moves to the
    // next row, so that what is typed next is the next level.
    connect(grdLevels, &FlexGrid::keyDownEdit, this,
            [this](int row, int, int* key, Qt::KeyboardModifiers) {
                if (*key != Qt::Key_Return && *key != Qt::Key_Enter) return;
                *key = 0;
                // The key is set to zero first, so that it is not handled a second time after
                // this. If finishEdit fails, the user stays in the cell. With eight levels the
                // grid has nine rows, so in row 8 the edit ends but there is no row to move to.
                Guarded(QStringLiteral("KeyDownEdit"), [&] {
                    if (grdLevels->finishEdit() && row < grdLevels->rows() - 1)
                        grdLevels->moveTo(row + 1, 1);
                });
            });
    // A level takes six characters at most: further typing is ignored, but
    // Backspace, Enter and the other control keys still work, and typing
    // over a selection still replaces it.
    connect(grdLevels, &FlexGrid::keyPressEdit, this, [this](int, int, int* ascii) {
        // With six characters and nothing selected, an A (65) is set to zero, while Backspace (8)
        // is below 32 and passes.
        const auto* editor = qobject_cast<QLineEdit*>(grdLevels->editor());
        if (*ascii >= 32 && editor && !editor->hasSelectedText() &&
            editor->text().size() >= LevelNameLimit)
            *ascii = 0;
    });
    // The page starts on a new factor; a later call with a key turns it into an edit of that
    // factor.
    SetKey(QString());
}

// An empty key only picks the next free key and leaves the fields alone, so cmdAdd_Click has to
// empty them itself.
void frmWiz02::SetKey(const QString& key) {
    try {
        const Problem& p = *app().ThisProblem();
        if (key.isEmpty()) {
            m_key = nextKeyOf(QString::fromLatin1(FactorKey), p.Factors);
            m_new = true;
            return;
        }
        m_key = key;
        m_new = false;
        const auto f = p.Factors.item(key);
        txtName->setText(f->sName);
        txtDesc->setText(f->sDesc);
        // Levels count from 1, as the grid rows do. The MaxLevels bound keeps the loop inside the
        // grid, whatever count the factor reports.
        for (int i = 1; i <= f->levelCount() && i <= MaxLevels; ++i)
            grdLevels->setText(i, 1, f->levelText(i));
    } catch (const std::exception&) {
        // A key the problem does not hold leaves the page empty.
    }
}

WizardFactorForm frmWiz02::form() const {
    WizardFactorForm f;
    f.name = txtName->text();
    f.desc = txtDesc->text();
    // Grid rows start at 1 and the array at 0, so row 1 fills levels[0]. Empty rows are passed on
    // as empty strings for the check to judge.
    for (int r = 1; r <= MaxLevels; ++r)
        f.levels[r - 1] = grdLevels->text(r, 1);
    return f;
}

// One typed level is enough to make the page count as filled, and Next then tries to store it
// instead of skipping it.
bool frmWiz02::IsPageBlank() const {
    if (!txtName->text().isEmpty() || !txtDesc->text().isEmpty()) return false;
    for (int r = 1; r <= MaxLevels; ++r)
        if (!grdLevels->text(r, 1).isEmpty()) return false;
    return true;
}

void frmWiz02::clearLevels() {
    for (int r = 1; r <= MaxLevels; ++r)
        grdLevels->setText(r, 1, QString());
}

bool frmWiz02::cmdAdd_Click() {
    // A level still being typed counts.
    grdLevels->finishEdit();
    const WizardFactorCheck check = WizardAddFactor(*app().ThisProblem(), m_key, form());
    // The levels as the check read them go back into the grid before the result is tested, so the
    // user sees them even when the factor is refused.
    if (check.levelsRead)
        for (int r = 1; r <= MaxLevels; ++r)
            grdLevels->setText(r, 1, check.levels[r - 1]);
    if (!passes(check)) return false;
    // The page is ready for the next factor.
    txtName->clear();
    txtDesc->clear();
    // Drops any editor still open without taking its text, so that nothing is written into the
    // cells about to be emptied.
    grdLevels->cancelEdit();
    clearLevels();
    // The stored factor now holds the old key. Without a new one, the next factor would be stored
    // under the same key.
    SetKey(QString());
    txtName->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmWiz02::cmdNext_Click() {
    grdLevels->finishEdit();
    // A blank page is skipped only when the problem already has a factor. With none, cmdAdd_Click
    // runs on the blank page and its check decides whether the wizard goes on.
    if (!app().ThisProblem()->Factors.isEmpty() && IsPageBlank()) {
        leave(WizardNext);
        return;
    }
    if (cmdAdd_Click()) leave(WizardNext);
}

void frmWiz02::cmdPrevious_Click() {
    Problem& p = *app().ThisProblem();
    // Without factors there is nothing to lose, so no question is asked. A refusal returns before
    // the list is touched.
    if (!p.Factors.isEmpty()) {
        if (!confirmBack(uiText("WIZerr6a", "Going back removes the factors defined so far.")))
            return;
        p.Factors.clear();
    }
    leave(WizardPrevious);
}

} // namespace vx
