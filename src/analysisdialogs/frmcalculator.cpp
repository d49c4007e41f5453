/*
 * Refits the study's stored regression model and uses it in two ways: it evaluates the equation at
 * typed factor values, and it searches for factor values that bring the response to a target.
 * load() fits the model into m_model and fills both grids from its factors; without a fit,
 * m_fitted stays false and both uses are off. Evaluation reads the value grid into an array
 * indexed by factor number. cmdSolve_Click wraps solve(), which passes the restraints to an
 * Optimiser and reports its progress. m_solving is true until the search ends or Stop is pressed,
 * m_inSolve until solve() has returned, and m_closePending remembers an OK or close that came
 * between the two.
 */
#include "analysisdialogs/frmcalculator.h"

#include "analysis/optimiser.h"
#include "analysisdialogs/analysisdialog.h"
#include "frame/cuecards.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "frame/printlog.h"
#include "frame/appstate.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/progress.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/twips.h"
#include "platform/valuetext.h"
#include "platform/vxerror.h"
#include "stats/statistics.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace vx {

namespace {

// Wide enough for every column beside the scroll bar.
void fitColumns(FlexGrid* grid) {
    // Column widths are in twips, 1440 to the inch, so 1500 becomes 100 pixels at 96 dpi. That
    // resolution is also assumed when the grid has no screen.
    const int dpi = grid->screen() ? int(grid->screen()->logicalDotsPerInch()) : 96;
    int width = 0;
    for (int c = 0; c < grid->cols(); ++c)
        width += twipsToPixels(grid->colWidth(c), dpi);
    grid->setMinimumWidth(width + grid->verticalScrollBar()->sizeHint().width() +
                          2 * grid->frameWidth() + 4);
}

// High enough for the first `rows` rows, the headings among them.
void fitRows(FlexGrid* grid, int rows) {
    // A caller may ask for more rows than the grid has; the loop stops at the last one. Six rows
    // of 300 twips come to 120 pixels at 96 dpi, before the frame is added.
    const int dpi = grid->screen() ? int(grid->screen()->logicalDotsPerInch()) : 96;
    int height = 0;
    for (int r = 0; r < rows && r < grid->rows(); ++r)
        height += twipsToPixels(grid->rowHeight(r), dpi);
    grid->setMinimumHeight(height + 2 * grid->frameWidth());
}

constexpr int HelpTopic = 120;
constexpr int RowTwips = 300;
// The highest factor number accepted. load() refuses higher ones, and cmdEvaluate_Click sizes its
// array to match, so both must change together.
constexpr int MaxFactor = 31;

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = named(new QLabel(QString::fromUtf8(caption), parent), name);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmCalculator::~frmCalculator() = default;

frmCalculator::frmCalculator(QWidget* parent)
    : ModalDialog(QStringLiteral("frmCalculator"), HelpTopic, parent) {
    setWindowTitle(QStringLiteral("Regression calculator"));
    lblRE = label(this, "lblRE", "Regression equation");
    lblEquation = label(this, "lblEquation", "");
    lblEquation->setFrameShape(QFrame::StyledPanel);
    lblEquation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SSTab = named(new QTabWidget(this), "SSTab");

    // Tab 0: evaluation.
    auto* tab0 = new QWidget;
    lbl2 = label(tab0, "lbl2",
                 "Enter actual (uncoded) values for the regression factors then click 'Evaluate'");
    grdEval = named(new FlexGrid(tab0), "grdEval");
    grdEval->setCols(4);
    grdEval->setRows(6);
    grdEval->setFixedRows(1);
    // A width of 0 hides a column from the user while the code can still read its text.
    const int evalWidths[] = {1500, 0, 1200, 960};
    for (int c = 0; c < 4; ++c)
        grdEval->setColWidth(c, evalWidths[c]);
    grdEval->setColAlignment(ColValue, Qt::AlignRight | Qt::AlignVCenter);
    grdEval->setRowHeight(-1, RowTwips);
    fitColumns(grdEval);
    fitRows(grdEval, grdEval->rows());
    grdEval->setEditable(true);
    cmdEvaluate = makeButton("cmdEvaluate", QStringLiteral("Evaluate"));
    lblValue = label(tab0, "lblValue", "");
    lblValue->setFrameShape(QFrame::StyledPanel);
    auto* l0 = new QVBoxLayout(tab0);
    l0->addWidget(lbl2);
    l0->addWidget(grdEval, 1);
    auto* evalRow = new QHBoxLayout;
    evalRow->addWidget(cmdEvaluate);
    evalRow->addWidget(lblValue, 1);
    l0->addLayout(evalRow);

    // Tab 1: the optimiser.
    auto* tab1 = new QWidget;
    lbl3 = label(tab1, "lbl3", "Enter any restraints on the regression factors then click 'Solve'");
    // The captions beside their boxes stay on one line: the form gives them
    // their width, where a wrapping caption would get what the boxes leave.
    lblTarget = label(tab1, "lblTarget", "Target for ...");
    lblTarget->setWordWrap(false);
    txtTarget = named(new QLineEdit(tab1), "txtTarget");
    lbl4 = label(tab1, "lbl4", "Restrictions on factors");
    lbl4->setWordWrap(false);
    cmbRange = named(new QComboBox(tab1), "cmbRange");
    lbl5 = label(tab1, "lbl5", "Algorithm");
    lbl5->setWordWrap(false);
    cmbAlgorithm = named(new QComboBox(tab1), "cmbAlgorithm");
    grdRestraints = named(new FlexGrid(tab1), "grdRestraints");
    grdRestraints->setCols(3);
    grdRestraints->setRows(RestraintRows + 1);
    grdRestraints->setFixedRows(1);
    const int restraintWidths[] = {1605, 1500, 720};
    for (int c = 0; c < 3; ++c)
        grdRestraints->setColWidth(c, restraintWidths[c]);
    grdRestraints->setRowHeight(-1, RowTwips);
    fitColumns(grdRestraints);
    // Every restraint row in view: the list is short and fixed.
    fitRows(grdRestraints, grdRestraints->rows());
    grdRestraints->setEditable(true);
    cmdSolve = makeButton("cmdSolve", QStringLiteral("Solve"));
    cmdStop = makeButton("cmdStop", QStringLiteral("Stop"));
    lblSolution = label(tab1, "lblSolution", "");
    lblSolution->setFrameShape(QFrame::StyledPanel);
    lblSolution->setMinimumHeight(lblSolution->fontMetrics().height() * 3);
    auto* l1 = new QVBoxLayout(tab1);
    l1->addWidget(lbl3);
    auto* form = new QFormLayout;
    form->addRow(lblTarget, txtTarget);
    form->addRow(lbl4, cmbRange);
    form->addRow(lbl5, cmbAlgorithm);
    l1->addLayout(form);
    l1->addWidget(grdRestraints, 1);
    auto* solveRow = new QHBoxLayout;
    solveRow->addWidget(cmdSolve);
    solveRow->addWidget(cmdStop);
    solveRow->addStretch(1);
    l1->addLayout(solveRow);
    l1->addWidget(lblSolution);

    SSTab->addTab(tab0, QStringLiteral("Calculate"));
    SSTab->addTab(tab1, QStringLiteral("Optimise"));

    cmdAddLog = makeButton("cmdAddLog", QString());
    cmdAddLog->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdAddLog->setToolTip(QStringLiteral("Add to print log"));
    cmdCCHelp = makeButton("cmdCCHelp", QString());
    cmdCCHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdCCHelp->setToolTip(QStringLiteral("Cue card"));
    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRE);
    layout->addWidget(lblEquation);
    layout->addWidget(SSTab, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdAddLog);
    bottom->addWidget(cmdCCHelp);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    layout->addLayout(bottom);

    onClick(cmdEvaluate, QStringLiteral("cmdEvaluate"),
            [this] { ignoringErrors([this] { cmdEvaluate_Click(); }); });
    onClick(cmdSolve, QStringLiteral("Solve"), [this] { cmdSolve_Click(); });
    onClick(cmdStop, QStringLiteral("cmdStop"), [this] { cmdStop_Click(); });
    onClick(cmdOK, QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    onClick(cmdAddLog, QStringLiteral("cmdAddLog"),
            [this] { ignoringErrors([this] { cmdAddLog_Click(); }); });
    onClick(cmdCCHelp, QStringLiteral("cmdCCHelp"), [] { CueCards(QStringLiteral("Calc"), 1); });

    // Only values beside a named factor can be typed. The grid keeps a minimum number of rows, so
    // some may name no factor.
    connect(grdEval, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        *cancel = col != ColValue || grdEval->text(row, ColFactor).isEmpty();
    });
    // A changed value clears the result, so that an old answer does not stand beside new input.
    connect(grdEval, &FlexGrid::afterEdit, this, [this](int, int) { lblValue->clear(); });
    connect(grdEval, &FlexGrid::keyPressEdit, this, [this](int row, int, int* keyAscii) {
        // 13 is the code of the Enter key; other keys are left as they came.
        if (*keyAscii != 13) return;
        *keyAscii = 0;
        Guarded(QStringLiteral("KeyPressEdit"), [&] { enterValue(row); });
    });
    connect(grdRestraints, &FlexGrid::beforeEdit, this,
            [this](int row, int col, bool* cancel) { restraintBeforeEdit(row, col, cancel); });
    // One click opens the editor. Clicks on the headings, or while an editor is already open, are
    // passed over.
    connect(grdRestraints, &FlexGrid::cellClicked, this, [this](int row, int, Qt::MouseButton b) {
        if (b == Qt::LeftButton && row >= grdRestraints->fixedRows() && !grdRestraints->isEditing())
            Guarded(QStringLiteral("EnterCell"), [&] { grdRestraints->startEdit(); });
    });

    // The load comes after the controls and their connections exist, and before the window is
    // sized, since the equation it sets decides how much height the wrapped text needs.
    Guarded(QStringLiteral("LoadCalculator"), [this] { load(); });
    fitToTexts();
}

// The window opens at the size its wrapped texts need (the equation, the
// instructions) and never gets smaller: left to itself a window opens at
// most two thirds of the screen high, and its least size leaves out what a
// text needs once wrapped.
void frmCalculator::fitToTexts() {
    layout()->activate();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    // The narrowest width wraps the texts most and so needs the most height, which makes this a
    // sufficient minimum for wider windows too. It is capped at the screen: a need of 900 pixels
    // on an 800 pixel screen gives 800.
    int least = heightForWidth(minimumSizeHint().width());
    if (screen.isValid()) least = std::min(least, screen.height());
    setMinimumHeight(least);
    const int width = sizeHint().width();
    int height = std::max(least, heightForWidth(width));
    if (screen.isValid()) height = std::min(height, screen.height());
    resize(width, height);
}

void frmCalculator::load() {
    Study& s = CurrentStudy();
    setWindowTitle(uiText("CALcap", "Regression calculator:") + u' ' + s.sName);
    translate();
    SSTab->setTabText(0, uiText("CALtab0", "Calculate"));
    SSTab->setTabText(1, uiText("CALtab1", "Optimise"));
    cmbRange->addItems({QStringLiteral("Limit to min/max levels"),
                        QStringLiteral("Allow +/- 50% deviation")});
    cmbAlgorithm->addItems({QStringLiteral("2-pass, ordered"), QStringLiteral("Monte-Carlo method")});
    SSTab->setCurrentIndex(0);
    cmbRange->setCurrentIndex(0);
    cmbAlgorithm->setCurrentIndex(0);
    m_solving = false;
    cmdStop->setEnabled(false);

    // The stored model refitted on the study's data as it is now.
    Statistics stats;
    // Besides its result, the call leaves the fitted model in m_model, which evaluation and the
    // optimiser work from.
    const RegressResult fit = FitStudyModel(m_model, s, stats);
    m_fitted = fit.ok();
    m_key = s.REGRESS_sRVkey;
    m_flag = s.REGRESS_iFlag;

    grdEval->setText(0, ColFactor, uiText("Factor", "Factor"));
    grdEval->setText(0, ColRange, uiText("Range", "Range"));
    grdEval->setText(0, ColValue, uiText("Value", "Value"));
    grdRestraints->setText(0, 0, uiText("Factor", "Factor"));
    grdRestraints->setText(0, 1, uiText("Relation", "Relation"));
    grdRestraints->setText(0, 2, uiText("Value", "Value"));
    // The factors as a list: a name may hold a comma or "|".
    m_factorItems = QStringList{QStringLiteral(" ")};
    m_factorCount = 0;
    // Without a fit the list is empty, so the grid shows no factors and the restraint list offers
    // only its blank entry.
    const std::vector<Regress::ModelFactor> factors =
        m_fitted ? m_model.GetFactorList() : std::vector<Regress::ModelFactor>();
    // At least six rows, the headings among them. Two factors leave three empty rows, while eight
    // factors make nine.
    grdEval->setRows(std::max<int>(6, int(factors.size()) + 1));
    for (const Regress::ModelFactor& f : factors) {
        // The number later serves as an array index, so one outside the range stops the load here.
        if (f.number < 1 || f.number > MaxFactor) throw VxError::subscript();
        // Rows follow the order of the model's list, not the factor numbers. A model of factors 2
        // and 5 fills rows 1 and 2, and the number column is what leads back from row to factor.
        const int r = ++m_factorCount;
        grdEval->setText(r, ColFactor, f.name);
        grdEval->setText(r, ColNumber, QString::number(f.number));
        const QString key = s.GetFactorKey(f.number);
        // The range is there to guide the user; cmdEvaluate_Click does not hold the values against
        // it.
        grdEval->setText(r, ColRange, ValueToText(s.FGetMinLevel(key)) + QStringLiteral(" - ") +
                                          ValueToText(s.FGetMaxLevel(key)));
        m_factorItems << f.name;
    }
    // The blank entry, as in the factor list, lets a choice be taken back. solve() recognises a
    // relation by comparing its text, so the same three text keys must be used in both places.
    m_relationItems = QStringList{QStringLiteral(" "), GetText(QStringLiteral("ISEQ")),
                                  GetText(QStringLiteral("ISLT")), GetText(QStringLiteral("ISGT"))};
    // Every name whole, in the grid and in the restraint chosen.
    grdEval->widenColToText(ColFactor);
    // The columns with drop-down lists are measured by their longest entry, since a cell that is
    // blank now may show it later. They are only ever widened, and the value column keeps its
    // width.
    const QFontMetrics metrics(grdRestraints->font());
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
    for (int c = 0; c < 2; ++c) {
        int widest = 0;
        for (const QString& item : c == 0 ? m_factorItems : m_relationItems)
            widest = std::max(widest, metrics.horizontalAdvance(item));
        // Beside the text, the drop-down list's arrow.
        const int room = pixelsToTwips(widest + 2 * metrics.height() + 12, dpi);
        if (grdRestraints->colWidth(c) < room) grdRestraints->setColWidth(c, room);
    }
    // The constructor fitted the grids to their first widths; the columns may have grown since.
    fitColumns(grdEval);
    fitColumns(grdRestraints);

    const QString sd = (m_flag & RegressRunSD) ? QStringLiteral(" (SD)") : QString();
    try {
        // The response must be configured first, because GetRVname is given no key. If a VxError
        // comes out of these lines, the caption and the target box keep what they had.
        s.ConfigureRV(m_key);
        lblTarget->setText(QStringLiteral("Target for ") + s.GetRVname() + sd);
        txtTarget->setText(ValueToText(s.GetPRVTarget(StripStar(m_key))));
    } catch (const VxError&) {
        // A study without a model names no response.
    }
    lblRE->setText((m_flag & RegressCoded) ? uiText("CALmsg1", "Regression equation (coded units)")
                                           : uiText("RegEq", "Regression equation"));
    lblValue->clear();
    // A model that cannot be fitted on the data as they are now says why,
    // in place of an equation of data no longer there.
    // (A study without any model, which the calculator is not offered for,
    // shows nothing.)
    lblEquation->setText(m_fitted                                   ? m_model.GetRegressionEquation()
                         : fit.refusal == RegressRefusal::NoTerms ? QString()
                                                                  : fit.reason);
    // Both handlers also test m_fitted themselves, so a call that does not come from the button is
    // covered too.
    cmdEvaluate->setEnabled(m_fitted);
    cmdSolve->setEnabled(m_fitted);
}

namespace {

// The value typed for a factor, or the target, lies beyond what a single
// holds. `what` names it as the window does.
QString OutOfRangeMessage(const QString& what) {
    // The limit is the largest single precision number, about 3.4E+38, written with two figures in
    // the user's number format.
    return FormatPlaceholders(
        uiText("CALerr8", "The value of %1 is beyond the range a value may have: its size must "
                          "not pass %2."),
        {what, num::userText(num::generalText(std::numeric_limits<float>::max(), 2))});
}

} // namespace

void frmCalculator::cmdEvaluate_Click() {
    if (!m_fitted) return;
    Study& s = CurrentStudy();
    // Indexed by factor number, with entry 0 unused. Factors outside the model keep MissingValue.
    std::vector<float> values(MaxFactor + 1, MissingValue);
    for (int r = 1; r < grdEval->rows(); ++r) {
        // An empty cell converts to 0, so rows without a factor are skipped.
        const int k = grdEval->text(r, ColNumber).toInt();
        if (k <= 0) continue;
        // The result is empty when the text is not a number, a blank cell included. Evaluation
        // then stops, as the equation needs a value for each factor it uses.
        const auto x = num::userNumber(grdEval->text(r, ColValue).trimmed());
        if (!x) {
            grdEval->setFocus();
            grdEval->select(1, ColValue);
            InfoBox(uiText("CALerr1", "Please enter a number in the Value column for every "
                                      "factor of the model."));
            return;
        }
        // A value beyond single precision is no value the model can take.
        if (!(std::fabs(*x) <= std::numeric_limits<float>::max())) {
            // A NaN arrives here too: its comparison is false, and the condition negates it.
            grdEval->setFocus();
            grdEval->select(r, ColValue);
            InfoBox(OutOfRangeMessage(grdEval->text(r, ColFactor)));
            return;
        }
        const float v = float(*x);
        // An equation fitted in coded units has to be given codes, whereas the user types actual
        // values in either case.
        values[k] = (m_flag & RegressCoded) ? s.FValueToCode(s.Factors.item(k)->sText, v) : v;
    }
    const float z = m_model.EvaluateRegressionEquation(values);
    // Values at or below InvalidValue mark a failed evaluation. Infinity and NaN, which can come
    // from an overflow in the arithmetic, are reported the same way.
    if (z <= InvalidValue || !std::isfinite(z)) {
        lblValue->setText(QStringLiteral(" Error!"));
        return;
    }
    const QString sd = (m_flag & RegressRunSD) ? QStringLiteral(" (SD)") : QString();
    lblValue->setText(s.GetRVname2() + sd + QStringLiteral(" = ") + FormatCarried(z));
}

// Enter stores the value and goes on to the next factor's value, as Enter
// does in the data grid, so that the values are typed one after another.
void frmCalculator::enterValue(int row) {
    // If the edit cannot be finished, the cursor stays on the value.
    if (!grdEval->finishEdit()) return;
    const int next = row + 1;
    // Factors fill the rows from the top without gaps, so the first row without one marks the end
    // of the list.
    if (next >= grdEval->rows() || grdEval->text(next, ColFactor).isEmpty()) return;
    grdEval->moveTo(next, ColValue);
    // The editor is opened only if moving has not already done so, and only while the grid has the
    // focus, so that typing is not pulled away from another control.
    if (!grdEval->isEditing() && grdEval->hasGridFocus()) grdEval->startEdit();
}

// Works cell by cell: row 3 of a column is refused while row 2 of that column is blank, and a
// relation is refused until its row has a factor. The first row below the headings has no row
// above it to wait for.
void frmCalculator::restraintBeforeEdit(int row, int col, bool* cancel) {
    // Rows are filled from the top, and a row from its factor to its value.
    if (row > grdRestraints->fixedRows() && grdRestraints->text(row - 1, col).trimmed().isEmpty()) {
        *cancel = true;
        return;
    }
    // The three columns share one editor, so its list is set just before each edit.
    switch (col) {
    case 0:
        grdRestraints->setComboItems(m_factorItems);
        break;
    case 1:
        if (grdRestraints->text(row, 0).trimmed().isEmpty()) *cancel = true;
        else grdRestraints->setComboItems(m_relationItems);
        break;
    default:
        // An empty list turns the editor back into a plain text box, where the value is typed.
        grdRestraints->setComboItems({});
        if (grdRestraints->text(row, 1).trimmed().isEmpty()) *cancel = true;
        break;
    }
}

void frmCalculator::cmdSolve_Click() {
    // One search at a time: Solve is disabled while one runs, and a click
    // queued before that does nothing.
    if (m_inSolve || !m_fitted) return;
    // Stays true until solve() has returned, even after Stop. OK and the close box test it,
    // because the Optimiser and its callbacks live on the stack of solve().
    m_inSolve = true;
    try {
        solve();
    } catch (const std::exception&) {
        // Every way out ends the search.
        m_inSolve = false;
        // Without these resets a failed search would leave Solve disabled, and OK would be ignored
        // as if the search were still running.
        m_solving = false;
        cmdSolve->setEnabled(true);
        throw;
    }
    m_inSolve = false;
    // A close asked for during the search happens now, from the event loop, once this handler has
    // returned.
    if (m_closePending) QTimer::singleShot(0, this, [this] { accept(); });
}

void frmCalculator::solve() {
    Study& s = CurrentStudy();
    // One entry per grid row, blank rows included, so that the row named in a failed check leads
    // straight back to the grid: check.row of 2 is grid row 3.
    std::vector<SolveRestraint> rows(RestraintRows);
    const QString eq = GetText(QStringLiteral("ISEQ")), lt = GetText(QStringLiteral("ISLT")),
                  gt = GetText(QStringLiteral("ISGT"));
    // Restraint r is grid row r + 1, below the headings. The factor is
    // taken as it stands: a name may begin or end with a blank.
    for (int r = 0; r < RestraintRows; ++r) {
        rows[r].factor = grdRestraints->text(r + 1, 0);
        const QString rel = grdRestraints->text(r + 1, 1);
        // Blank is tested first, so that the list's " " entry counts as no relation. A text that
        // matches none of the three relations becomes Other.
        rows[r].relation = rel.trimmed().isEmpty() ? SolveRelation::Blank
                           : rel == eq              ? SolveRelation::Equal
                           : rel == lt              ? SolveRelation::Less
                           : rel == gt              ? SolveRelation::Greater
                                                    : SolveRelation::Other;
        rows[r].value = grdRestraints->text(r + 1, 2);
    }
    Optimiser opt(m_model, s);
    const Optimiser::Check check = opt.Prepare(txtTarget->text(), cmbRange->currentIndex() == 1, rows);
    // The checks come before the search state is set, so a refused input returns with Solve still
    // enabled and nothing to undo. For a faulty restraint its cell is selected first, so that the
    // user finds it once the message is closed.
    switch (check.error) {
    case Optimiser::Error::None:
        break;
    case Optimiser::Error::Target:
        ErrorBox(uiText("CALerr2", "Please enter a target: a number, MAX or MIN."));
        return;
    case Optimiser::Error::TargetRange:
        ErrorBox(OutOfRangeMessage(lblTarget->text()));
        return;
    case Optimiser::Error::RestraintValue:
        grdRestraints->select(check.row + 1, 2);
        ErrorBox(uiText("CALerr3", "Every restraint needs a number as its value."));
        return;
    case Optimiser::Error::RestraintFactor:
        grdRestraints->select(check.row + 1, 0);
        grdRestraints->setFocus();
        ErrorBox(FormatPercentS(uiText("CALerr7", "The restraint names \"%s\", which is not a "
                                                  "factor of the model. Choose its factor from "
                                                  "the list."),
                                check.factor));
        return;
    case Optimiser::Error::RestraintRange:
        grdRestraints->select(check.row + 1, 2);
        grdRestraints->setFocus();
        ErrorBox(uiText("CALerr4", "A restraint value lies outside the range of its factor."));
        return;
    case Optimiser::Error::MissingFactor:
        ErrorBox(FormatPercentS(uiText("CALerr5", "The model names the factor %s, which the "
                                                  "study does not have. Set up the model again."),
                                check.factor));
        return;
    case Optimiser::Error::NoFactor:
        ErrorBox(uiText("CALerr6", "The model has no factor to vary."));
        return;
    }

    // Set only once the input has passed. From here OK is ignored until the search ends or Stop is
    // pressed.
    m_solving = true;
    cmdStop->setEnabled(true);
    cmdSolve->setEnabled(false);
    lblSolution->setText(QStringLiteral("working..."));
    // Tied to the scope of solve(), so it ends when the function returns or throws.
    BusyPointer busy;
    const int net = settings().OptNetSize;
    const bool monteCarlo = cmbAlgorithm->currentIndex() == 1;
    // Seeded from the clock, so repeated Monte Carlo searches draw different numbers and may give
    // slightly different answers.
    std::mt19937 gen(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // A net size outside 5 to 50 is replaced by 20: 4 and 51 both become 20, while 5 and 50 are
    // used as set. The callbacks hold references to local objects, which is sound because they are
    // used while solve() is still running.
    opt.Solve(monteCarlo ? Optimiser::Method::MonteCarlo : Optimiser::Method::Ordered,
              net >= 5 && net <= 50 ? net : 20, [&] { return uniform(gen); },
              [&] { lblSolution->setText(opt.ProgressText()); });
    // m_inSolve is still set; cmdSolve_Click clears it after this function has returned.
    m_solving = false;
    cmdSolve->setEnabled(true);
    lblSolution->setText(opt.ResultText());
}

// This only asks for the stop. Solve stays disabled until the search has returned, while the
// cleared m_solving lets OK or the close box register a pending close in the meantime.
void frmCalculator::cmdStop_Click() {
    m_solving = false;
    cmdStop->setEnabled(false);
    progress().requestStop();
}

void frmCalculator::cmdOK_Click() {
    // A search that has not been stopped keeps the window open: the user has to press Stop first,
    // and OK is ignored until then.
    if (m_solving) return;
    if (m_inSolve) {
        // Stopped, but the search has not returned yet: close when it has.
        m_closePending = true;
        return;
    }
    accept();
}

void frmCalculator::closeEvent(QCloseEvent* event) {
    if (m_solving || m_inSolve) {
        // The same rule as for OK: the window stays while the search runs, and the wish to close
        // is remembered only if Stop has already been pressed.
        event->ignore();
        if (!m_solving) m_closePending = true;
        return;
    }
    ModalDialog::closeEvent(event);
}

void frmCalculator::cmdAddLog_Click() {
    const bool tab0 = SSTab->currentIndex() == 0;
    const QLabel* result = tab0 ? lblValue : lblSolution;
    // The tab in front decides which result is logged. Without an equation, or with no result on
    // that tab, the log is not even opened.
    if (lblEquation->text().isEmpty() || result->text().isEmpty() || !m_fitted) return;
    if (!OpenLog(true)) return;
    WriteLog(uiText("RegEq", "Regression equation") + QStringLiteral(": "));
    WriteLog(lblEquation->text());
    WriteLog(QStringLiteral(" "));
    if (tab0) {
        WriteLog(GetTextSpaced(QStringLiteral("CALlog2")));
        QString line;
        // Rows without a factor only pad the grid and are left out.
        for (int r = 1; r < grdEval->rows(); ++r)
            if (!grdEval->text(r, ColFactor).isEmpty())
                line += QStringLiteral(", ") + grdEval->text(r, ColFactor) + QStringLiteral(" = ") +
                        grdEval->text(r, ColValue);
        // Each entry begins with a comma and a blank, and dropping the first character removes the
        // leading comma: ", A = 5, B = 2" becomes " A = 5, B = 2".
        WriteLog(line.mid(1));
        WriteLog(QStringLiteral(" "));
        WriteLog(lblValue->text());
    } else {
        WriteLog(GetTextSpaced(QStringLiteral("CALlog3")) + txtTarget->text());
        WriteLog(GetText(cmbRange->currentIndex() == 0 ? QStringLiteral("CALlog4")
                                                       : QStringLiteral("CALlog5")));
        WriteLog(GetText(QStringLiteral("CALlog6")) + u' ');
        // Notes whether a restraint was written, so that an unrestrained search is logged as
        // having none and the heading does not stand alone.
        bool any = false;
        for (int r = 1; r <= RestraintRows; ++r) {
            if (grdRestraints->text(r, 0).isEmpty()) continue;
            any = true;
            WriteLog(grdRestraints->text(r, 0) + u' ' + grdRestraints->text(r, 1) + u' ' +
                     grdRestraints->text(r, 2));
        }
        if (!any) WriteLog(GetText(QStringLiteral("None")));
        WriteLog(QStringLiteral(" "));
        WriteLog(lblSolution->text());
    }
    // The early returns come before a successful OpenLog, so an opened log reaches this line
    // unless a call in between throws.
    CloseLog();
}

} // namespace vx
