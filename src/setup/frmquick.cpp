/*
 * Collects a whole one-study problem in one window: a grid of factors and levels, a response
 * variable, a replication count and a design. Grid signals enforce the entry order, close gaps and
 * drop a chosen design once the factors change. Choosing a design first vets the grid into
 * ThisProblem and TempStudy, then lets the selection work on TempStudy through the shared DlgStudy
 * pointer. OK gathers the controls into a QuickForm for QuickStudyOK, while reject clears the
 * problem. The text of lblDesign doubles as the record of whether a design is chosen.
 */
#include "setup/frmquick.h"

#include "frame/formhelpers.h"

#include "designs/designwindows.h"
#include "frame/formhelpers.h"
#include "frame/appstate.h"
#include "frame/language.h"
#include "frame/storabletext.h"
#include "guibase/pictures.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "setup/designselection.h"
#include "setup/quickcheck.h"
#include "setup/studycheck.h"
#include "platform/textbox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

namespace {

// Row 0 carries the common heading over the levels and row 1 the column headings, so factor n sits
// in row n + 1. A level's column less ColFirstLevel gives its index counted from zero.
constexpr int HeadingRows = 2;
constexpr int FactorRows = 16;
constexpr int ColName = 1;
constexpr int ColFirstLevel = 2;
// The longest factor name, as the factor editor takes it.
constexpr int MaxNameLength = 16;

QLabel* captionLabel(QWidget* parent, const char* name, const char* caption) {
    return named(new QLabel(QString::fromUtf8(caption), parent), name);
}

} // namespace

frmQuick::frmQuick(QWidget* parent) : ModalDialog(QStringLiteral("frmQuick"), 88, parent) {
    setWindowTitle(QStringLiteral("Create Quick Study"));
    lblName = captionLabel(this, "lblName", "Study name");
    txtName = named(new QLineEdit(this), "txtName");
    keepStorableLine(txtName);
    txtName->setMaxLength(32);
    lblName->setBuddy(txtName);
    lblFactors =
        captionLabel(this, "lblFactors", "Enter the factors and levels to be used in this study");
    grdFactors = named(new FlexGrid(this), "grdFactors");
    keepStorable(grdFactors);
    lblFactors->setBuddy(grdFactors);
    lblRV = captionLabel(this, "lblRV", "Response variable name");
    txtRV = named(new QLineEdit(this), "txtRV");
    keepStorableLine(txtRV);
    lblRV->setBuddy(txtRV);
    lblReps = captionLabel(this, "lblReps", "Replications");
    cmbReps = named(new QComboBox(this), "cmbReps");
    cmbReps->setEditable(false);
    cmbReps->setMinimumContentsLength(4);
    lblReps->setBuddy(cmbReps);
    cmdDesign = makeButton("cmdDesign", QStringLiteral("Select design"));
    lblDesignCaption = captionLabel(this, "lblDesignCaption", "Design");
    lblDesign = named(new QLabel(this), "lblDesign");
    lblDesign->setTextFormat(Qt::PlainText);
    lblDesign->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblDesign->setMinimumWidth(240);
    cmdViewDes = named(new QToolButton(this), "cmdViewDes");
    cmdViewDes->setIcon(toolPicture(QStringLiteral("ViewDes")));
    cmdViewDes->setToolTip(QStringLiteral("View design"));
    lblViewDes = captionLabel(this, "lblViewDes", "View design");
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* name = new QHBoxLayout;
    name->addWidget(lblName);
    name->addWidget(txtName, 1);
    auto* rv = new QGridLayout;
    rv->addWidget(lblRV, 0, 0);
    rv->addWidget(txtRV, 0, 1);
    rv->addWidget(lblReps, 1, 0);
    rv->addWidget(cmbReps, 1, 1, Qt::AlignLeft);
    rv->setColumnStretch(1, 1);
    auto* design = new QHBoxLayout;
    design->addWidget(cmdDesign);
    design->addWidget(lblDesignCaption);
    design->addWidget(lblDesign, 1);
    design->addWidget(cmdViewDes);
    design->addWidget(lblViewDes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(lblFactors);
    layout->addWidget(grdFactors, 0, Qt::AlignLeft);
    layout->addLayout(rv);
    layout->addLayout(design);
    layout->addLayout(buttons);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    onClick(cmdDesign, QStringLiteral("DesignClick"), [this] { cmdDesign_Click(); });
    onClick(cmdViewDes, QStringLiteral("ViewDesClick"), [this] { cmdViewDes_Click(); });
    onClick(cmdOK, QStringLiteral("QuickOK"), [this] { cmdOK_Click(); });
    onClick(cmdCancel, QStringLiteral("QuickCancel"), [this] { cmdCancel_Click(); });

    // The load step.
    Guarded(QStringLiteral("LoadQuickForm"), [&] {
        setWindowTitle(uiText("QCKcap", "Quick study"));
        translate();
        txtRV->setMaxLength(16);
        cmbReps->clear();
        for (int n = 1; n <= MaxReps; ++n)
            cmbReps->addItem(QStringLiteral("  ") + QString::number(n));
        // No replication count is chosen at first; cmdOK_Click turns this state into 0.
        cmbReps->setCurrentIndex(-1);

        FlexGrid& g = *grdFactors;
        g.setRows(HeadingRows + FactorRows);
        g.setCols(ColFirstLevel + MaxLevels);
        g.setFixedRows(HeadingRows);
        g.setFixedCols(1);
        g.setEditable(true);
        // With 2 heading rows and 16 factor rows the last row is 17. The handlers use these two
        // limits, so they must be set before any of them runs.
        iLastRow = g.rows() - 1;
        iLastCol = g.cols() - 1;
        // Wide enough for the row numbers 10 to 16.
        g.setColWidth(0, 400);
        // Wide enough for a name of the usual letters at its full length.
        g.setColWidth(ColName, std::max(1000, pixelsToTwips(g.fontMetrics().averageCharWidth() * MaxNameLength + 9,
                                                            g.logicalDpiX())));
        g.setText(1, ColName, uiText("Name", "Name"));
        QString levels = uiText("levels", "levels");
        // The word is raised to a heading, "levels" becoming "Levels". The test is needed because
        // an empty string has no first character to index.
        if (!levels.isEmpty()) levels[0] = levels[0].toUpper();
        for (int c = ColFirstLevel; c <= iLastCol; ++c) {
            g.setColWidth(c, 720);
            g.setText(0, c, levels);
            g.setText(1, c, QString::number(c - ColFirstLevel + 1));
        }
        // Each level column holds the same text in row 0, so merging that row shows it as a single
        // centred heading.
        g.setMergeCells(true);
        g.setMergeRow(0, true);
        g.setCellAlignment(CellRange(0, ColFirstLevel, 0, iLastCol), Qt::AlignCenter);
        for (int r = HeadingRows; r <= iLastRow; ++r)
            g.setText(r, 0, QString::number(r - HeadingRows + 1));
        g.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Comes after the headings and column widths, because it measures them. The dialog is not
        // yet visible here, so only the grid is sized.
        fitGrid();
        g.select(HeadingRows, ColName);

        setDesignLabel(QString());
        // Starts the scratch study empty, in step with the blank design label set just before.
        app().TempStudy()->Clear();
    });

    // The grid's handlers are connected after loading, so filling the grid and selecting its first
    // cell do not set them off.
    connect(grdFactors, &FlexGrid::enterCell, this, [this](int, int) {
        if (grdFactors->hasGridFocus() && !grdFactors->isEditing())
            Guarded(QStringLiteral("EnterCell"), [&] { grdFactors->startEdit(); });
    });
    // Every cell is edited at once, also the current one when the grid gets
    // the keys back: Delete and Backspace there open it empty.
    connect(grdFactors, &FlexGrid::keyDown, this, [this](int* key, Qt::KeyboardModifiers) {
        // startEdit stands last in the test, so the key is zeroed only if the cell really opened;
        // when beforeEdit refuses the cell, the key is left as it was.
        if ((*key == Qt::Key_Delete || *key == Qt::Key_Backspace) && !grdFactors->isEditing() &&
            grdFactors->startEdit(QString()))
            *key = 0;
    });
    // Enter, whichever key and modifiers, ends the entry and moves on, so
    // that what is typed next does not replace it.
    connect(grdFactors, &FlexGrid::keyDownEdit, this,
            [this](int row, int col, int* key, Qt::KeyboardModifiers) {
                if (*key != Qt::Key_Return && *key != Qt::Key_Enter) return;
                *key = 0;
                Guarded(QStringLiteral("KeyDownEdit"), [&] { enterPressed(row, col); });
            });
    connect(grdFactors, &FlexGrid::beforeEdit, this,
            [this](int row, int col, bool* cancel) { beforeEdit(row, col, cancel); });
    connect(grdFactors, &FlexGrid::afterEdit, this,
            [this](int row, int col) { afterEdit(row, col); });
    connect(grdFactors, &FlexGrid::beforeRowColChange, this,
            [this](int, int, int newRow, int, bool* cancel) {
                Guarded(QStringLiteral("BeforeRowColChange"),
                        [&] { beforeRowColChange(newRow, cancel); });
            });
}

bool frmQuick::isEmptyCell(int row, int col) const {
    // A cell holding only spaces counts as empty wherever the entry rules are applied.
    return grdFactors->text(row, col).trimmed().isEmpty();
}

// A name and two levels are the least a row needs before the user may go on to the row below it.
bool frmQuick::rowIsComplete(int row) const {
    return !isEmptyCell(row, ColName) && !isEmptyCell(row, ColFirstLevel) &&
           !isEmptyCell(row, ColFirstLevel + 1);
}

// Level 3 in column 4 needs text in column 3, while columns 1 to 3 are open at any time.
void frmQuick::beforeEdit(int row, int col, bool* cancel) {
    // The name and the first two levels can always be typed; a further level
    // only next to the one before it.
    if (col >= ColFirstLevel + 2 && isEmptyCell(row, col - 1)) {
        *cancel = true;
        return;
    }
    // Remembered so that afterEdit can tell a real change from a cell that was opened and left as
    // it was.
    sEditedText = grdFactors->text(row, col);
}

// The grid shows every cell whole: a column widens to a longer text, and the
// grid and the dialog with it, as far as the screen has room; beyond that the
// grid scrolls sideways and the dialog moves back onto the screen.
void frmQuick::fitGrid() {
    FlexGrid& g = *grdFactors;
    g.widenColToText(-1);
    // Measured after the columns have been widened, as the header's length would otherwise still
    // be the old one.
    const int whole = g.horizontalHeader()->length() + 2 * g.frameWidth();
    int height = g.verticalHeader()->length() + 2 * g.frameWidth();
    int gridWidth = whole;
    if (const QScreen* s = screen()) {
        // The dialog's frame and its margins around the grid.
        const QMargins m = layout()->contentsMargins();
        const int room = s->availableGeometry().width() - m.left() - m.right() - 2 * 12;
        if (whole > room) {
            gridWidth = std::max(room, 0);
            // The scroll bar takes its height from inside the grid, so the grid grows by that much
            // to keep the last row visible.
            height += g.horizontalScrollBar()->sizeHint().height();
        }
    }
    g.setHorizontalScrollBarPolicy(gridWidth < whole ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    g.setFixedSize(gridWidth, height);
    // Until the dialog is shown there is no position on the screen to correct.
    if (!isVisible()) return;
    // A dialog that is already wide enough keeps the size it has.
    if (width() < minimumSizeHint().width()) adjustSize();
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        // The dialog moves left by what sticks out, but not past the screen's left edge. On an
        // area from 0 to 1919, a frame from 100 to 2000 moves by 81; one from 50 to 2000 moves by
        // only 50.
        const QRect outer = frameGeometry();
        if (outer.right() > area.right())
            move(pos().x() - std::min(outer.right() - area.right(), outer.left() - area.left()),
                 pos().y());
    }
}

void frmQuick::afterEdit(int row, int col) {
    FlexGrid& g = *grdFactors;
    // The order matters below: the text is compared with the old one before any gap is closed,
    // because closing a gap puts a neighbour's text into this cell.
    fitGrid();
    // The factors a design was chosen for are no longer those of the grid.
    if (g.text(row, col) != sEditedText && !lblDesign->text().isEmpty()) {
        // The design leaves both the study and the label. With the label blank, cmdOK_Click passes
        // on an empty design until a new one is chosen.
        app().TempStudy()->ZapDesign();
        setDesignLabel(QString());
    }
    if (!isEmptyCell(row, col)) return;
    // Whole rows move, levels included: with factors A, B and C, emptying the name B leaves A and
    // C and a blank third row.
    if (col == ColName) {
        // The factor goes: the rows below move up.
        for (int r = row; r < iLastRow; ++r)
            for (int c = ColName; c <= iLastCol; ++c)
                g.setText(r, c, g.text(r + 1, c));
        // No row follows the last one, so it is blanked here; otherwise a full grid would end with
        // the same factor twice.
        for (int c = ColName; c <= iLastCol; ++c)
            g.setText(iLastRow, c, QString());
    } else if (col > ColFirstLevel && col < iLastCol) {
        // The level goes: those to its right move left.
        for (int c = col; c < iLastCol; ++c)
            g.setText(row, c, g.text(row, c + 1));
        // An emptied first level stays blank instead of pulling the others left, and the last
        // level has nothing to its right to move. Levels 10, 20, 30 with the 20 emptied become 10,
        // 30.
        g.setText(row, iLastCol, QString());
    }
}

// A factor is typed along its row: the name, then its levels. Enter moves to
// the next level while one may follow, else to the next factor's name (which
// the check of the row above may refuse, as for the Down key). An emptied
// name closes the rows up, and the next factor is then in this row.
void frmQuick::enterPressed(int row, int col) {
    FlexGrid& g = *grdFactors;
    // If the grid does not accept the end of the edit, the cursor stays where it is.
    if (!g.finishEdit()) return;
    // Looks at the cell after the edit was taken in. It is still blank only when no named factor
    // moved up into this row, and then the name is opened again instead of moving on.
    if (col == ColName && isEmptyCell(row, col)) {
        if (g.hasGridFocus() && !g.isEditing()) g.startEdit();
        return;
    }
    // Follows the same rule as beforeEdit. From columns 1 and 2 Enter always goes right; from
    // column 3 on it does so only if the current cell is filled. Enter on a blank level 3, or in
    // the last column, goes to the next row's name, and in the last row the cursor stays.
    const bool nextLevelOpen =
        col < iLastCol && (col + 1 < ColFirstLevel + 2 || !isEmptyCell(row, col));
    if (nextLevelOpen)
        g.moveTo(row, col + 1);
    else if (row < iLastRow)
        g.moveTo(row + 1, ColName);
}

void frmQuick::beforeRowColChange(int newRow, bool* cancel) {
    // The first factor row has no factor above it, so it can always be entered. For others only
    // the row directly above counts: going to row 5 needs row 4 complete.
    if (newRow <= HeadingRows || rowIsComplete(newRow - 1)) return;
    *cancel = true;
    ErrorBox(uiText("QCKerra",
                    "Please complete the factor above (its name and first two levels) first."));
}

// Changing the label only through here keeps the view button enabled exactly while a design name
// is shown.
void frmQuick::setDesignLabel(const QString& text) {
    lblDesign->setText(text);
    cmdViewDes->setEnabled(!text.isEmpty());
}

// Blank rows are kept, so entry i always stands for grid row i + 2 and the receiver has to deal
// with the empty ones.
std::vector<QuickFactorRow> frmQuick::factorRows() const {
    std::vector<QuickFactorRow> rows;
    for (int r = HeadingRows; r <= iLastRow; ++r) {
        QuickFactorRow row;
        row.name = grdFactors->text(r, ColName);
        // The second bound protects the levels array, whose index is counted from zero, should the
        // grid ever have more columns.
        for (int c = ColFirstLevel; c <= iLastCol && c - ColFirstLevel < MaxLevels; ++c)
            row.levels[c - ColFirstLevel] = grdFactors->text(r, c);
        rows.push_back(row);
    }
    return rows;
}

bool frmQuick::VetFactors() {
    bool ok = false;
    Guarded(QStringLiteral("VetFactors"), [&] {
        AppState& a = app();
        // The vx:: prefix is needed: inside the class the plain name would find this member
        // function instead of the free one.
        const EditorCheck check = vx::VetFactors(factorRows(), *a.ThisProblem(), *a.TempStudy(),
                                                 a.settings.SortLevels != 0);
        if (!check.passed()) {
            ErrorBox(check.message);
            focusControl(check.focus);
            return;
        }
        ok = true;
    });
    return ok;
}

void frmQuick::cmdDesign_Click() {
    // Takes in the cell still being typed before the grid is read, so that it counts for the
    // check.
    grdFactors->finishEdit();
    AppState& a = app();
    // DlgStudy is shared between dialogs, so it is pointed at the scratch study before the
    // selection opens.
    a.DlgStudy = a.TempStudy();
    if (!VetFactors()) return;
    SetupDesignSelection()(this);
    // The label is read back from the study, not from a return value. If the study has no design
    // name afterwards, the label is blank and the view button disabled.
    setDesignLabel(a.DlgStudy->sDesignName);
}

void frmQuick::cmdViewDes_Click() {
    AppState& a = app();
    a.DlgStudy = a.TempStudy();
    ShowDesignViewer(this, false);
}

void frmQuick::cmdOK_Click() {
    grdFactors->finishEdit();
    QuickForm form;
    form.studyName = txtName->text();
    form.rows = factorRows();
    form.rvName = txtRV->text();
    // With nothing selected the count is 0, so QuickStudyOK can tell a missing choice from the
    // offered counts, which start at 1.
    form.reps = cmbReps->currentIndex() < 0 ? 0 : RepsFromText(cmbReps->currentText());
    form.design = lblDesign->text();
    // The dialog closes only when this passes. After a refusal the entries stay in place and the
    // focus goes to the control the check named.
    const EditorCheck check = QuickStudyOK(form, app(), programRandom());
    if (!check.passed()) {
        ErrorBox(check.message);
        focusControl(check.focus);
        return;
    }
    accept();
}

void frmQuick::cmdCancel_Click() {
    // Leaves at once, without asking about entries that would be lost.
    reject();
}

void frmQuick::reject() {
    grdFactors->cancelEdit();
    // Choosing a design may already have put factors into the problem through VetFactors, so
    // closing the window alone would not undo them. Clearing here covers each way of leaving that
    // ends in reject.
    app().ThisProblem()->Clear();
    ModalDialog::reject();
}

} // namespace vx
