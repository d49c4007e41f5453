/*
 * Shows the designs that suit the current study, lets the user pick one row and builds that design
 * into the study. ShowDesignSelection is the way in: it creates the window, has DesSelLoad fill
 * the table and the grid, and runs it modally. The grid's signals keep iSelRow in step with the
 * current row, and cmdOK_Click uses that number to find the design in the table. The outcome
 * travels through the application state's DialogOK as well as the dialog result. The Wizard button
 * opens an advice window and leaves the selection alone.
 */
#include "designs/frmdessel.h"

#include "designs/designadvice.h"
#include "designs/designchoice.h"
#include "designs/frmdeswiz1.h"
#include "designs/designwindows.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/translateform.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "platform/vxerror.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

namespace {

constexpr int RowTwips = 280;
// Rows that fit in the grid at its least height: 14 * 280 = 3920 twips, about 261 pixels at 96
// dpi.
constexpr int VisibleRows = 14;

} // namespace

// Only builds and connects the widgets. The grid stays unfilled until DesSelLoad runs, so that
// call has to come before exec().
frmDesSel::frmDesSel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDesSel"));
    setWindowTitle(QStringLiteral("Design Selection Table"));
    setProperty("helpContext", 89);
    setModal(true);

    grdSel = named(new FlexGrid, "grdSel");
    cmdOK = named(new QPushButton(QStringLiteral("OK")), "cmdOK");
    cmdWizard = named(new QPushButton(QStringLiteral("Wizard")), "cmdWizard");
    cmdCancel = named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    cmdOK->setDefault(true);
    dialogs = DesignDialogs();

    auto* top = new QVBoxLayout(this);
    top->addWidget(grdSel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdWizard);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdWizard, &QPushButton::clicked, this, [this] { DesWizard(); });
    // One design is chosen at a time: the selection is always the current
    // row, shown whole.
    const auto selectRow = [this] {
        // Row 0 holds the captions and is not a choice. The flag stops the select() below from
        // coming back in here through selChange, and the comparison ends the work once the whole
        // row is already selected.
        const int row = grdSel->row();
        if (m_selectingRow || row < 1 || grdSel->selection() == CellRange(row, 0, row, 1)) return;
        m_selectingRow = true;
        grdSel->select(CellRange(row, 0, row, 1));
        m_selectingRow = false;
    };
    // iSelRow is set before the selection is widened, so it already names the new row if select()
    // raises further signals.
    connect(grdSel, &FlexGrid::enterCell, this, [this, selectRow](int row, int) {
        iSelRow = row;
        selectRow();
    });
    connect(grdSel, &FlexGrid::selChange, this, selectRow);
}

// Takes the study from the application state, lists its designs and fits the grid to them. Designs
// and grid rows run in parallel: grid row i shows table.Designs[i - 1], and cmdOK_Click relies on
// that offset.
void frmDesSel::DesSelLoad() {
    Guarded(QStringLiteral("DesSelLoad"), [&] {
        TranslateForm(this);
        setWindowTitle(uiText("DScap", "Design selection"));
        app().DialogOK = false;
        // The window holds on to this study for its lifetime; OK and Wizard work on it rather than
        // reading DlgStudy again.
        m_study = app().DlgStudy;

        grdSel->setRows(1);
        grdSel->setCols(2);
        grdSel->setFixedRows(1);
        grdSel->setFixedCols(0);
        grdSel->setColWidth(0, 4005);
        grdSel->setColWidth(1, 960);
        grdSel->setText(0, 0, uiText("DSname", "Design Name"));
        grdSel->setText(0, 1, uiText("DSruns", "Runs"));
        grdSel->setRowHeight(-1, RowTwips);
        const int dpi = grdSel->logicalDpiY();
        grdSel->setMinimumHeight(twipsToPixels(RowTwips * VisibleRows, dpi) + 2 * grdSel->frameWidth());

        if (m_study) table = ListDesigns(*m_study, *app().ThisProblem(), designsPath);
        const int n = int(table.Designs.size());
        grdSel->setRows(1 + n);
        // Set a second time because the rows for the designs have only now been added.
        grdSel->setRowHeight(-1, RowTwips);
        for (int i = 1; i <= n; ++i) {
            grdSel->setText(i, 0, table.Designs[size_t(i - 1)].sName);
            grdSel->setText(i, 1, table.Designs[size_t(i - 1)].sRuns);
        }
        // A column is at least as wide as its widest text in the grid's font.
        const QFontMetrics fm(grdSel->font());
        for (int c = 0; c < 2; ++c) {
            int widest = 0;
            for (int r = 0; r <= n; ++r)
                widest = std::max(widest, fm.horizontalAdvance(grdSel->text(r, c)));
            const int twips = pixelsToTwips(widest + 12, grdSel->logicalDpiX());
            // Columns only grow: 4005 and 960 twips are the least widths, and a longer text, such
            // as a translated caption, widens them.
            if (twips > grdSel->colWidth(c)) grdSel->setColWidth(c, twips);
        }
        // Room for the vertical scroll bar is included, so that it does not cover part of the Runs
        // column when the list is long.
        grdSel->setMinimumWidth(
            twipsToPixels(grdSel->colWidth(0) + grdSel->colWidth(1), grdSel->logicalDpiX()) +
            2 * grdSel->frameWidth() + grdSel->verticalScrollBar()->sizeHint().width());
        // Starts on the first design, or on 0 for an empty table, which cmdOK_Click refuses.
        iSelRow = n > 0 ? 1 : 0;
        if (n > 0) grdSel->select(CellRange(1, 0, 1, 1));
        // Without designs only Cancel leads out.
        cmdOK->setEnabled(n > 0);
    });
}

// Builds the chosen design and closes the window only on success. Each early return leaves the
// window open and DialogOK false.
void frmDesSel::cmdOK_Click() {
    Guarded(QStringLiteral("DesSelOK"), [&] {
        if (!m_study || iSelRow < 1 || iSelRow > int(table.Designs.size())) return;
        const Design& row = table.Designs[size_t(iSelRow - 1)];
        AppState& a = app();
        DesignEnvironment env{*a.ThisProblem(), designsPath, a.Random,
                              a.settings.StandardLatinSquare != 0, dialogs};
        // Checked before anything is built, since some kinds need a dialog builder that may not be
        // set in dialogs.
        if (!CanBuild(row, env.dialogs)) {
            InfoBox(uiText("DSmsg1", "This kind of design cannot be chosen yet. Please choose "
                                     "another design."));
            return;
        }
        bool built = false;
        {
            // The inner block ends the busy pointer before the result is handled and the window
            // closes.
            BusyPointer busy;
            built = ChooseDesign(*m_study, row, table.cls, env);
        }
        // A design that could not be built has been reported; the study is
        // unchanged and another row may be chosen.
        if (!built) return;
        // Set before accept(), because ShowDesignSelection reports success only when both the
        // dialog result and this flag say so.
        a.DialogOK = true;
        accept();
    });
}

void frmDesSel::DesWizard() {
    QString description, suggestion;
    // Both texts are worked out inside the guard and the window is opened outside it, so a
    // failure, including a missing study, ends here without showing an empty advice window.
    const bool ok = Guarded(QStringLiteral("DesWizard"), [&] {
        if (!m_study) throw VxError::invalidCall();
        const Advice advice = AdviseDesign(table.cls, m_study->CountDiscrete(),
                                           table.bNoiseOffered, table.bLatinOffered);
        description = AdviceDescription(advice);
        suggestion = AdviceSuggestion(advice);
    });
    if (!ok) return;
    frmDesWiz1 w(this);
    // The texts must be in place before exec(), as the advice window copies them into its labels
    // when it is shown.
    w.sFactors = description;
    w.sSuggestion = suggestion;
    w.exec();
}

// Returns true only when a design was built into DlgStudy. Without a study it returns false and
// shows no window. DialogOK is cleared first so that a result left by an earlier dialog cannot
// count.
bool ShowDesignSelection(QWidget* parent) {
    AppState& a = app();
    a.DialogOK = false;
    if (!a.DlgStudy) return false;
    frmDesSel w(parent);
    w.DesSelLoad();
    const bool accepted = w.exec() == QDialog::Accepted;
    return accepted && a.DialogOK;
}

} // namespace vx
