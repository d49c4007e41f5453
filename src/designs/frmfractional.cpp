/*
 * Edits a two-level factorial by hand in a grid and writes the resulting fraction into the study.
 * FractionModel holds the runs, contrast columns and relations; this window turns the current grid
 * cell into model calls and then redraws from the model through showModel. cellRules decides which
 * actions the current cell allows and stores the value Collapse will use, so it runs on every cell
 * change and again before an action. The study's design is written only by FractionalOK, which
 * first lets the user reassign factors if the design was de-factored.
 */
#include "designs/frmfractional.h"

#include "designs/frmassign.h"
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/coefcode.h"
#include "model/study.h"
#include "platform/bgrcolor.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int FractionalHelp = 93;
// Column widths in twips; 800 is about 53 pixels at 96 dpi. Level and contrast columns share the
// first, the run number uses the second.
constexpr int LevelTwips = 800;
constexpr int RunTwips = 600;
constexpr int MinWidthTwips = 9160;

} // namespace

frmFractional::frmFractional(Study& study, QWidget* parent)
    : ModalDialog(QStringLiteral("frmFractional"), FractionalHelp, parent), m_study(study) {
    setWindowTitle(QStringLiteral("Edit Fractional Factorial Design"));
    grd1 = named(new FlexGrid(this), "grd1");
    lbl1 = named(new QLabel(QStringLiteral("Ignore level"), this), "lbl1");
    cmbIgnore = named(new QComboBox(this), "cmbIgnore");
    cmbIgnore->setToolTip(QStringLiteral("Ignore interactions with more than n factors"));
    lbl2 = named(new QLabel(QStringLiteral("Current status"), this), "lbl2");
    lblInfo = named(new QLabel(this), "lblInfo");
    lbl3 = named(new QLabel(QStringLiteral("Collapse when"), this), "lbl3");
    lblBasis = named(new QLabel(this), "lblBasis");
    lbl4 = named(new QLabel(QStringLiteral("Defining relations"), this), "lbl4");
    lblCollapses = named(new QLabel(this), "lblCollapses");
    for (QLabel* l : {lblInfo, lblBasis, lblCollapses}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumHeight(l->fontMetrics().height() + 6);
    }
    lblCollapses->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    cmdCollapse = makeButton("cmdCollapse", QStringLiteral("Collapse"));
    cmdReflect = makeButton("cmdReflect", QStringLiteral("Reflect"));
    cmdDefactor = makeButton("cmdDefactor", QStringLiteral("De-factor"));
    cmdReset = makeButton("cmdReset", QStringLiteral("Reset"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    cmdCCHelp = makeButton("cmdCCHelp", QString());
    cmdCCHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdCCHelp->setToolTip(QStringLiteral("Cue card"));

    auto* info = new QGridLayout;
    info->addWidget(lbl2, 0, 0);
    info->addWidget(lblInfo, 0, 1);
    info->addWidget(lbl1, 0, 2);
    info->addWidget(cmbIgnore, 0, 3);
    info->addWidget(lbl3, 1, 0);
    info->addWidget(lblBasis, 1, 1);
    info->addWidget(lbl4, 2, 0);
    info->addWidget(lblCollapses, 2, 1, 1, 3);
    info->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdCollapse, cmdReflect, cmdDefactor, cmdReset, cmdCCHelp})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grd1, 1);
    layout->addLayout(info);
    layout->addLayout(buttons);
    setMinimumWidth(twipsToPixels(MinWidthTwips, logicalDpiX()));
    resize(minimumWidth(), 560);

    onClick(cmdCollapse, QStringLiteral("Collapse"), [this] { Collapse(); });
    onClick(cmdReflect, QStringLiteral("Reflect"), [this] { Reflect(); });
    onClick(cmdDefactor, QStringLiteral("Defactor"), [this] { Defactor(); });
    onClick(cmdReset, QStringLiteral("Reset"), [this] { AskReset(); });
    onClick(cmdOK, QStringLiteral("FractionalOK"), [this] { FractionalOK(); });
    onClick(cmdCancel, QStringLiteral("FractionalCancel"), [this] { reject(); });
    onClick(cmdCCHelp, QStringLiteral("CCHelp"), [] { CueCards(QStringLiteral("2k-p"), 1); });
    // The list starts at level 2, so index 0 stands for 2 and index 3 for 5. The activated signal
    // comes only from a user's choice, so filling the list in LoadFractional does not reach the
    // model.
    connect(cmbIgnore, &QComboBox::activated, this, [this](int index) {
        m_model.setIgnoreLevel(index + 2);
    });
    connect(grd1, &FlexGrid::enterCell, this, [this](int, int) {
        Guarded(QStringLiteral("CellRules"), [&] { cellRules(); });
    });

    // Loading comes after the connections and the layout, as it fills widgets created above. It is
    // guarded, so an error while loading does not escape the constructor.
    Guarded(QStringLiteral("LoadFractional"), [&] { LoadFractional(); });
    if (parentWidget()) CentreForm(this, parentWidget()->window());
}

// Loads the model from the study, gives the grid its fixed shape and draws it. The number of rows
// and columns is set only here; later edits hide rows and columns instead of removing them.
void frmFractional::LoadFractional() {
    setWindowTitle(uiText("2KPcap", "Fractional factorial editor"));
    translate();
    cmbIgnore->setToolTip(uiText("2KPtt1", "Ignore interactions with more than n factors"));
    m_model.load(m_study);
    const int k = m_model.factors();
    const int n = int(m_model.runs().size());
    grd1->setRows(n + 3);
    // Column 0 is the run number, then each factor has a level name and a code column, then come
    // the contrasts. With 3 factors and 7 contrasts that makes 14 columns: 0, 1 to 6, and 7 to 13,
    // so contrastCol(1) is 7.
    grd1->setCols(2 * k + 1 + int(m_model.columns().size()));
    grd1->setFixedRows(3);
    grd1->setFixedCols(1);
    grd1->setColWidth(-1, LevelTwips);
    for (int c = 0; c < grd1->cols(); ++c)
        grd1->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    // Read before showModel changes the height of row 0; every later row height is derived from
    // this value.
    m_stdRowHeight = grd1->rowHeight(0);
    m_stdContrastWidth = LevelTwips;
    const Settings& s = app().settings;
    if (n > 0) {
        // The colour runs from the first level column to the last visible one, 2k - 1. Column 2k
        // holds the last factor's hidden codes, so the contrast colour may start there without
        // showing.
        grd1->setCellBackColor(CellRange(runRow(1), 1, runRow(n), 2 * k - 1),
                               colorFromBgr(s.DesTreatments));
        if (!m_model.columns().empty())
            grd1->setCellBackColor(CellRange(runRow(1), 2 * k, runRow(n), grd1->cols() - 1),
                                   colorFromBgr(s.DesContrasts));
    }
    showModel();
    grd1->select(1, 0);
    // Switched off after select(), which can run cellRules through enterCell. At the start nothing
    // has been collapsed, so there is nothing to reset.
    cmdReset->setEnabled(false);
    cmdReflect->setEnabled(false);
    cmdCollapse->setEnabled(false);
    ShowFractionalStatus();
    cmbIgnore->clear();
    for (int i = 2; i <= m_model.maxIgnoreLevel(); ++i)
        cmbIgnore->addItem(u' ' + QString::number(i));
    // The same offset of 2 as in the activated handler: level 2 is index 0.
    cmbIgnore->setCurrentIndex(m_model.ignoreLevel() - 2);
}

// Redraws the whole grid from the model. Every run and contrast is written, including those no
// longer in use, which are then hidden by a width or height of 0. Grid positions therefore keep
// their meaning after any number of collapses.
void frmFractional::showModel() {
    const FractionModel& m = m_model;
    const int k = m.factors();
    const int n = int(m.runs().size());
    const auto& cols = m.columns();
    QStringList heading{QString()}, names{QString()}, meaning{uiText("Run", "Run")};
    for (int f = 1; f <= k; ++f) {
        // Each factor adds two entries to every heading row, the second for its code column.
        // Leaving one out would shift the contrast headings away from their values.
        heading << m.factorHeading(f) << QString();
        names << QString() << QString();
        meaning << coef::contrastLetter(f) << QString();
    }
    for (const auto& c : cols) {
        heading << c.heading;
        names << c.nameList;
        meaning << c.meaning;
    }
    grd1->setRowTexts(0, heading);
    grd1->setRowTexts(1, names);
    grd1->setRowTexts(2, meaning);
    for (int r = 1; r <= n; ++r) {
        QStringList texts{QString::number(r)};
        for (int f = 1; f <= k; ++f)
            texts << m.levelName(f, r)
                  << QString::number(m.runs()[size_t(r - 1)].codes[size_t(f - 1)]);
        for (const auto& c : cols)
            texts << num::userSingleText(c.values[size_t(r - 1)]);
        grd1->setRowTexts(runRow(r), texts);
    }
    grd1->setColWidth(0, RunTwips);
    for (int f = 1; f <= k; ++f) {
        // Factor f has its level names in column 2f - 1 and its codes in column 2f, which stays
        // hidden. De-factoring hides the names as well.
        grd1->setColWidth(2 * f - 1, m.isDefactored() ? 0 : LevelTwips);
        grd1->setColWidth(2 * f, 0);
    }
    // A column that is no longer live gets width 0, so the others keep their numbers.
    for (int j = 1; j <= int(cols.size()); ++j)
        grd1->setColWidth(contrastCol(j), cols[size_t(j - 1)].live ? m_stdContrastWidth : 0);
    setRowHeights();
    lblCollapses->setText(m.relationsText());
}

// Hides the name list in row 1 and the runs that were cut away, and makes row 0 tall enough for
// the model's heading lines.
void frmFractional::setRowHeights() {
    grd1->setRowHeight(0, m_stdRowHeight * m_model.headingLines());
    grd1->setRowHeight(1, 0);
    grd1->setRowHeight(2, m_stdRowHeight);
    for (int r = 1; r <= int(m_model.runs().size()); ++r)
        grd1->setRowHeight(runRow(r), m_model.runs()[size_t(r - 1)].shown ? m_stdRowHeight : 0);
}

// Sets the Reflect and Collapse buttons and the "Collapse when" text from the current cell. It
// changes nothing in the model, so it can be called at any time.
void frmFractional::cellRules() {
    const int k = m_model.factors();
    const int row = grd1->row(), col = grd1->col();
    // Level name columns are the odd ones up to 2k - 1; with 3 factors these are 1, 3 and 5. Once
    // de-factored they are hidden and cannot be reflected.
    cmdReflect->setEnabled(col >= 1 && col <= 2 * k - 1 && col % 2 == 1 && !m_model.isDefactored());
    // The reverse of contrastCol and runRow. With 3 factors, the cell in row 5, column 8 is
    // contrast 2 of run 3. Heading rows give a run below 1, and factor columns give a contrast
    // below 1.
    const int j = col - 2 * k;
    const int run = row - 2;
    // The order of the tests matters: the run number is checked before it is used as an index, and
    // canCollapse is asked only about a contrast from 1 up.
    const bool collapsible = j >= 1 && run >= 1 && run <= int(m_model.runs().size()) &&
                             m_model.runs()[size_t(run - 1)].shown && m_model.canCollapse(j);
    cmdCollapse->setEnabled(collapsible);
    if (collapsible) {
        // Kept for Collapse, which passes it to the model. It belongs to the current cell and is
        // not updated while that cell cannot be collapsed.
        m_basis = m_model.basisValue(j, run);
        lblBasis->setText(m_model.basisText(j, run));
    } else {
        lblBasis->clear();
    }
}

void frmFractional::ShowFractionalStatus() {
    lblInfo->setText(u' ' +
                     FormatPercentS(uiText("2KPmsg2", "Runs: %s   Resolution: "),
                                    QString::number(m_model.remaining())) +
                     ResolutionText(m_model.resolution()));
}

// Cuts the design at the current cell. cellRules runs first so that the button state and m_basis
// match the cell even when this is called without a click.
void frmFractional::Collapse() {
    cellRules();
    if (!cmdCollapse->isEnabled()) return;
    // Taken before the redraw, because the selection is moved to column 0 below and the contrast
    // could no longer be read from it.
    const int j = grd1->col() - 2 * m_model.factors();
    BusyPointer busy;
    Guarded(QStringLiteral("Collapse"), [&] {
        m_model.collapse(j, m_basis);
        showModel();
        // Moves off the contrast just used. In column 0 the following cellRules finds neither a
        // factor nor a contrast and switches Collapse and Reflect off.
        grd1->select(1, 0);
        cellRules();
        cmdReset->setEnabled(true);
        ShowFractionalStatus();
        // The ignore level is fixed from the first collapse until Reset enables it again.
        cmbIgnore->setEnabled(false);
    });
}

void frmFractional::Reflect() {
    cellRules();
    if (!cmdReflect->isEnabled()) return;
    // From column to factor: columns 1, 3 and 5 give factors 1, 2 and 3. The selection stays where
    // it is, so the same factor can be reflected again at once.
    const int f = (grd1->col() + 1) / 2;
    Guarded(QStringLiteral("Reflect"), [&] {
        m_model.reflect(f);
        showModel();
        cellRules();
    });
}

// Asks first, then hides the level columns through showModel. The button stays off until Reset;
// the assignment of factors to letters waits for OK.
void frmFractional::Defactor() {
    if (!OkCancelBox(uiText("2KPmsg1", "De-factor the design? The level columns are hidden and "
                                       "the factors are assigned to the letters again when you "
                                       "press OK."))) return;
    m_model.defactor();
    showModel();
    cmdDefactor->setEnabled(false);
    grd1->select(1, 0);
    cellRules();
}

void frmFractional::AskReset() {
    if (AskYesNo(uiText("2KPmsg3", "Reset the design to the full factorial? Every collapse made "
                                   "so far is undone.")) == vbYes)
        Reset();
}

// Puts the model back and opens again what Collapse and Defactor had closed.
void frmFractional::Reset() {
    Guarded(QStringLiteral("Reset"), [&] {
        m_model.reset();
        showModel();
        cmdDefactor->setEnabled(true);
        ShowFractionalStatus();
        cmbIgnore->setEnabled(true);
        // Goes to the first contrast of the first run, if there is one; cellRules then sets the
        // buttons for that cell.
        if (!m_model.columns().empty() && !m_model.runs().empty())
            grd1->select(runRow(1), contrastCol(1));
        cellRules();
        cmdReset->setEnabled(false);
    });
}

// Finishes the edit. The assignment must come before writeDesign, because it can reorder the
// study's factors and the fraction is written to them in that order. Closing the assignment window
// does not stop the OK: the fraction is still written, with the order left as it was.
void frmFractional::FractionalOK() {
    Guarded(QStringLiteral("FractionalOK"), [&] {
        if (m_model.isDefactored()) {
            frmAssign assign(m_study, this);
            assign.exec();
        }
        m_model.writeDesign(m_study);
        // Set only after the design has been written, so an error in writeDesign leaves bRtn false
        // and the window open.
        bRtn = true;
        accept();
    });
}

} // namespace vx
