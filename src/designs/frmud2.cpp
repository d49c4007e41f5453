/*
 * Lets the user put together the runs of a design in a grid that works in two ways, chosen by
 * m_mode. From the full factorial, rows are checked or unchecked; otherwise levels are picked cell
 * by cell, and a row is checked by the code once it is complete. ResetTable() lays out the grid,
 * beforeEdit() and afterEdit() control each change, and UD2OK() turns the checked rows into
 * treatments. The check mark is thus what both ways share, and m_busy keeps the grid's signals
 * from acting while the table is being filled.
 */
#include "designs/frmud2.h"

#include "designs/userdesign.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/problem.h"
#include "model/studycopy.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/vxerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int FromFactorial = 2;
// Limits the table that is filled by hand. A full factorial is not held to it, as its table gets
// as many rows as it has runs.
constexpr int MaxTreatments = 256;
constexpr int RowTwips = 285;
constexpr int VisibleRows = 11;

const QColor Black(0, 0, 0), White(255, 255, 255);
const QColor WashedText(0xC0, 0xC0, 0xC0), WashedBack(0xE0, 0xE0, 0xE0);

} // namespace

// The study is held by reference, so it must outlive the dialog.
frmUD2::frmUD2(Study& study, int mode, QWidget* parent)
    : ModalDialog(QStringLiteral("frmUD2"), 90, parent), m_study(study), m_mode(mode) {
    setWindowTitle(QStringLiteral("Varidex - User-defined Design (Treatments)"));
    lbl1 = new QLabel(QStringLiteral("Treatment table"), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    grd1 = new FlexGrid(this);
    grd1->setObjectName(QStringLiteral("grd1"));
    lbl1->setBuddy(grd1);
    lblTotTs = new QLabel(QStringLiteral("total treatments"), this);
    lblTotTs->setObjectName(QStringLiteral("lblTotTs"));
    lblUnused = new QLabel(QStringLiteral("Handle unused treatments by.."), this);
    lblUnused->setObjectName(QStringLiteral("lblUnused"));
    const char* ways[] = {" Washing them out", " Making them disappear"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(ways[i]), this);
        o->setObjectName(QStringLiteral("optUnused"));
        o->setProperty("idx", i);
        optUnused << o;
    }
    cmdReset = makeButton("cmdReset", QStringLiteral("Reset"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));

    auto* unused = new QHBoxLayout;
    unused->addWidget(lblUnused);
    unused->addWidget(optUnused[0]);
    unused->addWidget(optUnused[1]);
    unused->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblTotTs);
    buttons->addStretch();
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl1);
    layout->addWidget(grd1, 1);
    layout->addLayout(unused);
    layout->addLayout(buttons);

    onClick(cmdOK, QStringLiteral("UD2OK"), [this] { UD2OK(); });
    onClick(cmdCancel, QStringLiteral("UD2Cancel"), [this] { reject(); });
    onClick(cmdReset, QStringLiteral("ResetTable"), [this] { ResetTable(); });
    connect(grd1, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        Guarded(QStringLiteral("UD2BeforeEdit"), [&] { beforeEdit(row, col, cancel); });
    });
    connect(grd1, &FlexGrid::afterEdit, this, [this](int row, int col) {
        Guarded(QStringLiteral("UD2AfterEdit"), [&] { afterEdit(row, col); });
    });
    // Entering a cell of the level table starts choosing its level at once.
    connect(grd1, &FlexGrid::enterCell, this, [this](int, int) {
        // ResetTable() selects a cell while m_busy is set, which must not open an editor. In the
        // factorial table only check marks change, so no level list is wanted there.
        if (m_busy || m_mode == FromFactorial) return;
        if (grd1->hasGridFocus() && !grd1->isEditing())
            Guarded(QStringLiteral("UD2EnterCell"), [&] { grd1->startEdit(); });
    });

    // The load step.
    Guarded(QStringLiteral("LoadUD2"), [&] {
        setWindowTitle(uiText("UD2cap", "Varidex - User-defined Design (Treatments)"));
        translate();
        // The choice between greying and hiding applies to unchecked rows, which only the
        // factorial table lets the user make.
        if (m_mode != FromFactorial) {
            lblUnused->hide();
            optUnused[0]->hide();
            optUnused[1]->hide();
        }
        m_copy = std::make_shared<Study>();
        CopyStudyDesign(*m_copy, m_study);
        m_nF = m_copy->Factors.count();
        grd1->setEditable(true);
        // A twip is 1/1440 inch, so at 96 dpi a row of 285 twips is 19 pixels high and 11 rows
        // take 209. The frame is added at top and bottom so that it does not cut into the last
        // row.
        grd1->setMinimumHeight(twipsToPixels(RowTwips * VisibleRows, grd1->logicalDpiY()) +
                               2 * grd1->frameWidth());
        ResetTable();
        optUnused[0]->setChecked(true);
        // ResetTable() has just set the flag, but laying out the table for the first time is no
        // change by the user.
        m_changed = false;
        if (parentWidget()) CentreForm(this, parentWidget()->window());
    });
}

// Column 0 is the run number, 1 the check mark, and the factors start at 2. With 3 factors they
// fill columns 2 to 4, and the last column, 5, is a spare that cannot be edited.
int frmUD2::lastCol() const {
    return m_nF + 2;
}

// Lays out the table again from m_copy, for the first display and for the Reset button. The checks
// on size come before the grid is cleared, so a design that is too large leaves the grid as it
// was.
void frmUD2::ResetTable() {
    m_busy = true;
    const bool ok = Guarded(QStringLiteral("ResetTable"), [&] {
        const Study& s = *m_copy;
        m_count = s.iNumRuns;
        if (m_mode != FromFactorial && s.iNumRuns > MaxTreatments)
            throw VxError(ErrInvalidCall,
                          QStringLiteral("The design has %1 runs; at most %2 can be edited here")
                              .arg(s.iNumRuns)
                              .arg(MaxTreatments));
        grd1->clear();
        // The extra row is the heading. A factorial of 8 runs gets 9 rows, while the table filled
        // by hand has 257 from the start, most of them possibly empty.
        const int rows = (m_mode == FromFactorial ? s.iNumRuns : MaxTreatments) + 1;
        grd1->setRows(rows);
        grd1->setCols(m_nF + 3);
        grd1->setFixedRows(1);
        grd1->setFixedCols(1);
        grd1->setColWidth(-1, 960);
        for (int c = 0; c < grd1->cols(); ++c)
            grd1->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        grd1->setColWidth(0, 512);
        // In the level table the check marks are there but have no width: the code sets them and
        // UD2OK() reads them, and the user does not see them.
        grd1->setColWidth(1, m_mode == FromFactorial ? 240 : 0);
        grd1->setColor(GridColor::Fore, Black);
        grd1->setColor(GridColor::Back, White);
        // Takes away the colours that afterEdit() gave to single rows, so that formerly unchecked
        // rows look like the others again.
        grd1->setCellForeColor(CellRange(1, 1, rows - 1, lastCol()), {});
        grd1->setCellBackColor(CellRange(1, 1, rows - 1, lastCol()), {});
        grd1->setCellChecked(CellRange(1, 1, rows - 1, 1), CheckState::Unchecked);
        grd1->setText(0, 0, uiText("Run", "Run"));
        for (int i = 1; i <= m_nF; ++i)
            grd1->setText(0, i + 1, s.GetPFactorName(s.GetFactorKey(i)));
        // Setting the height of all rows also brings back those that were hidden by a height of 0.
        grd1->setRowHeight(-1, RowTwips);
        // Mode 1 starts with an empty table, so the rows are left blank and unchecked.
        if (m_mode != 1) {
            for (int r = 1; r <= s.iNumRuns; ++r) {
                // The empty second text belongs to the check mark column, which keeps the factor
                // texts in step with their columns.
                QStringList texts{QString::number(r), QString()};
                for (int i = 1; i <= m_nF; ++i)
                    texts << s.GetTreatmentLevelText(i, r);
                grd1->setRowTexts(r, texts);
            }
            if (s.iNumRuns > 0)
                grd1->setCellChecked(CellRange(1, 1, s.iNumRuns, 1), CheckState::Checked);
        }
        showCount();
        // The first change of a check mark closes this choice; a fresh table opens it again.
        optUnused[0]->setEnabled(true);
        optUnused[1]->setEnabled(true);
        grd1->select(1, 2);
    });
    // Cleared outside the guarded block, since a flag left set after an error would block every
    // later edit.
    m_busy = false;
    if (ok) m_changed = true;
}

void frmUD2::showCount() {
    lblTotTs->setText(uiText("UD2msg2", "Total treatments:") + u' ' + QString::number(m_count));
}

bool frmUD2::rowComplete(int row) const {
    // The heading counts as complete, which is what allows row 1 to be filled although no run
    // comes before it.
    if (row == 0) return true;
    for (int c = 2; c <= m_nF + 1; ++c)
        if (grd1->text(row, c).isEmpty()) return false;
    return true;
}

// Decides whether a cell may be changed and, in the level table, prepares the list of levels to
// choose from. Setting *cancel refuses the edit.
void frmUD2::beforeEdit(int row, int col, bool* cancel) {
    if (m_busy) {
        *cancel = true;
        return;
    }
    if (m_mode == FromFactorial) {
        // Only the check marks: the runs themselves are the factorial's. A
        // row made to disappear stays out until Reset.
        if (col != 1 || grd1->rowHeight(row) == 0) *cancel = true;
        return;
    }
    // Rows are filled from the top without gaps, each level from its list.
    if (col <= 1 || col >= lastCol() || !rowComplete(row - 1)) {
        *cancel = true;
        return;
    }
    // Factors start at column 2, so column 2 is factor 1. The list is built anew for each edit
    // because each factor has its own levels; three of them might give "Low|Mid|High".
    const QString key = m_study.GetFactorKey(col - 1);
    QStringList names;
    for (int l = 1; l <= m_study.GetPFactorLevelsCount(key); ++l)
        names << m_study.GetPFactorLevelText(key, l);
    grd1->setComboList(names.join(u'|'));
}

void frmUD2::afterEdit(int row, int col) {
    if (m_busy) return;
    if (m_mode == FromFactorial) {
        if (col != 1) return;
        const bool on = grd1->cellChecked(row, 1) == CheckState::Checked;
        // The colours start at column 2, so the run number and the check mark stay readable in a
        // greyed row.
        const CellRange cells(row, 2, row, lastCol());
        grd1->setCellForeColor(cells, on ? Black : WashedText);
        grd1->setCellBackColor(cells, on ? White : WashedBack);
        // Follows the check marks one at a time: unchecking two of 8 runs leaves 6.
        m_count = int16_t(m_count + (on ? 1 : -1));
        // A height of 0 is the sign of a hidden row that beforeEdit() and UD2OK() look for.
        if (!on && optUnused[1]->isChecked()) grd1->setRowHeight(row, 0);
        // The way of handling unused rows is fixed by the first change.
        optUnused[0]->setEnabled(false);
        optUnused[1]->setEnabled(false);
    } else if (rowComplete(row)) {
        // A row gets its number and check mark only when each factor has a level. Until then
        // UD2OK() passes over it.
        grd1->setText(row, 0, QString::number(row));
        grd1->setCellChecked(CellRange(row, 1), CheckState::Checked);
        // Rows are filled without gaps, so the highest complete row is the count. Changing row 3
        // when 5 are filled leaves it at 5.
        if (row > m_count) m_count = int16_t(row);
    }
    // The list belongs to the factor just edited and must not be offered for the next cell.
    grd1->setComboList({});
    showCount();
    m_changed = true;
}

// Checks the number of treatments, then reads the checked rows into a new list for the study.
void frmUD2::UD2OK() {
    // An open cell editor is closed first, so that its entry is in the table when the rows are
    // read. If it cannot be closed, the dialog stays as it is.
    if (grd1->isEditing() && !grd1->finishEdit()) return;
    if (const auto refused = CheckTreatmentCount(m_count, m_nF)) {
        ErrorBox(refused->text());
        return;
    }
    // The runs are collected in a separate list and moved into the study in one step, so an error
    // while reading a row leaves the study's treatments as they were.
    KeyedList<Treatment> runs;
    for (int r = 1; r < grd1->rows(); ++r) {
        if (grd1->rowHeight(r) < 1 || grd1->cellChecked(r, 1) != CheckState::Checked) continue;
        auto t = std::make_shared<Treatment>();
        // The treatment is set up for m_nF factors before its levels are filled in. Each level is
        // found again from its text, with factor i read from column i + 1.
        t->SetZero(m_nF);
        for (int i = 1; i <= m_nF; ++i)
            t->SetLevel(i, m_study.GetLevelNumber(i, grd1->text(r, i + 1)));
        runs.add(t);
    }
    m_study.Treatments = std::move(runs);
    // The run count is stored apart from the list and has to be brought into line with it.
    m_study.iNumRuns = int16_t(m_study.Treatments.count());
    if (HasUnusedLevel(m_study) &&
        AskYesNo(uiText("UD2msg1", "Some factor levels are not used by any chosen treatment. Go "
                                   "on all the same?")) != vbYes)
        return;
    // An untouched table does not mark the problem as changed, and there may be no current problem
    // at all.
    if (m_changed && app().ThisProblem()) app().ThisProblem()->bChanged = true;
    accept();
}

void frmUD2::reject() {
    // OK leaves DlgResult alone, so -1 is how the caller learns of the cancel.
    app().DlgResult = -1;
    ModalDialog::reject();
}

} // namespace vx
