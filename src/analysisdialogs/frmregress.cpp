/*
 * Builds the dialog that sets up, fits and stores a study's regression model. The ticked grid rows
 * define the model: VetRegression reads the controls into msRVkey, miFlag and miModel and turns
 * the ticked rows into m_terms, then ComputeRegression fits m_terms and writes the figures back
 * beside those same rows. A vet therefore has to come just before a fit, as cmdRegress_Click and
 * cmdOK_Click arrange it. m_loading silences the control handlers while the constructor fills the
 * controls, and m_busy marks ticks that are set by code rather than by the user.
 */
#include "analysisdialogs/frmregress.h"

#include "analysis/regressoptions.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/rterm.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/twips.h"
#include "platform/valuetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace vx {

namespace {

constexpr int HelpTopic = 119;
constexpr int RowTwips = 300;
constexpr int VisibleRows = 9; // the heading and eight terms fill the grid
constexpr int EquationLines = 4;

QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLabel* resultLabel(QWidget* parent, const char* name) {
    QLabel* l = labelOf(parent, name, "");
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Holds the one search callback that all these dialogs share. Being a local static, it is created
// empty on first use, so it can be set or tested at any time.
frmRegress::SearchWindow& searchWindow() {
    static frmRegress::SearchWindow window;
    return window;
}

} // namespace

// Install the search before a dialog is built: the constructor looks once whether there is one to
// decide if the Search button shows, so a dialog already open keeps its button as it was.
void frmRegress::setSearchWindow(SearchWindow window) {
    searchWindow() = std::move(window);
}

frmRegress::~frmRegress() = default;

// The order matters here: the widgets come first, then the handlers, then the stored settings with
// m_loading still true, and last a fit of the stored model. The handlers do nothing during the
// load, so filling the controls neither marks the dialog changed nor wipes the terms being
// restored.
frmRegress::frmRegress(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmRegress"), HelpTopic, AnalysisRegression, true, parent) {
    setWindowTitle(QStringLiteral("Regression / Modelling"));
    fraVar = new QGroupBox(QStringLiteral("Variable to  model"), this);
    fraVar->setObjectName(QStringLiteral("fraVar"));
    auto* vars = new QVBoxLayout(fraVar);
    const char* varCaptions[] = {" y-bar (location)", " SD (variation)"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(varCaptions[i]), fraVar);
        o->setObjectName(QStringLiteral("optVar"));
        o->setProperty("idx", i);
        optVar << o;
        vars->addWidget(o);
    }
    chkCoding = new QCheckBox(QStringLiteral(" Use data coding"), fraVar);
    chkCoding->setObjectName(QStringLiteral("chkCoding"));
    vars->addWidget(chkCoding);
    fraModel = new QGroupBox(QStringLiteral("Model type"), this);
    fraModel->setObjectName(QStringLiteral("fraModel"));
    auto* models = new QGridLayout(fraModel);
    const char* modelCaptions[] = {" Linear", " Interactions", " Quadratic + Interactions", " Cubic"};
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(modelCaptions[i]), fraModel);
        o->setObjectName(QStringLiteral("optModel"));
        o->setProperty("idx", i);
        optModel << o;
        // Fills the grid column by column: indexes 0 and 1 stand in the left column, 2 and 3 in
        // the right one.
        models->addWidget(o, i % 2, i / 2);
    }

    lbl5 = labelOf(this, "lbl5", "Select terms for regression");
    grdTerms = new FlexGrid(this);
    grdTerms->setObjectName(QStringLiteral("grdTerms"));
    grdTerms->setCols(5);
    grdTerms->setRows(2);
    grdTerms->setFixedRows(1);
    grdTerms->setColumnCaptions(QStringLiteral("||Term|Coefficient|P-value"));
    // Without a screen the sizes are worked out for 96 dots per inch.
    const int dpi = screen() ? int(screen()->logicalDotsPerInch()) : 96;
    // The widest coefficient texts, seven figures and an exponent or six
    // behind four zeros, stay readable in the grid's own font.
    int widest = 0;
    for (const char* sample : {"-8.888888E-88", "-0.0000888888", "-88888888"})
        widest = std::max(widest, grdTerms->fontMetrics().horizontalAdvance(
                                      num::userText(QString::fromLatin1(sample))));
    const int coeffTwips = pixelsToTwips(widest + 12, dpi);
    // The code column has no width: its texts stay out of sight, but codes() and choices() read
    // them to identify each row's term. The coefficient column is at least 1200 twips and grows
    // when the font needs more.
    const int widths[] = {240, 0, 2805, std::max(1200, coeffTwips), 960};
    for (int c = 0; c < 5; ++c)
        grdTerms->setColWidth(c, widths[c]);
    grdTerms->setColAlignment(ColTick, Qt::AlignCenter);
    grdTerms->setColAlignment(ColCoeff, Qt::AlignRight | Qt::AlignVCenter);
    grdTerms->setColAlignment(ColP, Qt::AlignRight | Qt::AlignVCenter);
    grdTerms->setRowHeight(-1, RowTwips);
    grdTerms->setEditable(true);
    {
        const int frame = 2 * grdTerms->frameWidth();
        // A twip is 1/1440 inch, so at 96 dpi a row of 300 twips is 20 pixels and the nine rows
        // take 180, plus the frame at top and bottom. Longer term lists scroll.
        grdTerms->setFixedHeight(VisibleRows * twipsToPixels(RowTwips, dpi) + frame);
        int width = frame + 20; // room for the scroll bar
        for (int w : widths)
            width += twipsToPixels(w, dpi);
        grdTerms->setMinimumWidth(width);
    }
    lbl5->setBuddy(grdTerms);
    lbl6 = labelOf(this, "lbl6", "Regression equation");
    // The equation wraps within a box of a few lines that scrolls to the
    // rest: however long it grows, the window keeps its size and the box
    // covers neither the terms grid nor its caption.
    lblEquation = labelOf(this, "lblEquation", "");
    lblEquation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblEquation->setWordWrap(true);
    lblEquation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* equationBox = new QScrollArea(this);
    equationBox->setObjectName(QStringLiteral("equationBox"));
    equationBox->setFrameShape(QFrame::StyledPanel);
    equationBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    equationBox->setWidgetResizable(true);
    equationBox->setWidget(lblEquation);
    equationBox->setFixedHeight(EquationLines * lblEquation->fontMetrics().lineSpacing() +
                                2 * equationBox->frameWidth() + 2);
    lbl7 = labelOf(this, "lbl7", "R-squared");
    lblRsquared = resultLabel(this, "lblRsquared");
    lbl8 = labelOf(this, "lbl8", "MSE");
    lblMSE = resultLabel(this, "lblMSE");
    cmdRegress = makeButton("cmdRegress", QStringLiteral("Compute"));
    cmdSearch = makeButton("cmdSearch", QStringLiteral("Search"));

    auto* options = new QHBoxLayout;
    options->addWidget(fraVar);
    options->addWidget(fraModel, 1);
    auto* results = new QGridLayout;
    results->addWidget(lbl6, 0, 0, Qt::AlignTop);
    results->addWidget(equationBox, 0, 1, 1, 3);
    results->addWidget(lbl7, 1, 0);
    results->addWidget(lblRsquared, 1, 1);
    results->addWidget(lbl8, 1, 2);
    results->addWidget(lblMSE, 1, 3);
    results->setColumnStretch(1, 1);
    results->setColumnStretch(3, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(cmdRegress);
    commands->addWidget(cmdSearch);
    commands->addStretch();
    body()->addLayout(options);
    body()->addWidget(lbl5);
    body()->addWidget(grdTerms);
    body()->addLayout(results);
    body()->addLayout(commands);
    cmdSearch->setVisible(bool(searchWindow()));

    // What the user changes marks the dialog changed and makes the shown
    // results stale.
    connect(cmbRV, &QComboBox::currentIndexChanged, this, [this] {
        // A new response keeps the ticks, as the same terms can be fitted to it; only the old
        // figures go.
        if (m_loading) return;
        clearLabels();
        ClearResultColumns();
        markChanged();
    });
    for (QRadioButton* o : optVar)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Switching options toggles two buttons, one off and one on; acting on the one turned
            // on alone does the work once.
            if (m_loading || !on) return;
            clearLabels();
            m_terms.clear();
            ClearResultColumns();
            markChanged();
        });
    for (QRadioButton* o : optModel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (m_loading || !on) return;
            // The new rows have only the constant ticked, so ticks made under the previous model
            // type are lost.
            SetRegressionGrid();
            clearLabels();
            markChanged();
        });
    connect(chkCoding, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading) return;
        // Changes the coding bit alone and leaves the run deviation bit as it is. The next vet
        // reads both again from the controls.
        miFlag = on ? (miFlag | RegressCoded) : (miFlag & ~RegressCoded);
        ClearResultColumns();
        clearLabels();
        markChanged();
    });
    // Only the tick column can be edited, and only from row 2 on: row 0 is the heading and row 1
    // the constant, which stays in the model. Clearing m_busy as an edit starts makes sure
    // afterEdit handles the user's tick even if an earlier step broke off with the flag still set.
    connect(grdTerms, &FlexGrid::beforeEdit, this, [this](int row, int col, bool* cancel) {
        *cancel = col != ColTick || row < 2;
        if (!*cancel) m_busy = false;
    });
    connect(grdTerms, &FlexGrid::afterEdit, this, [this](int row, int col) {
        ignoringErrors([&] { afterEdit(row, col); });
    });
    onClick(cmdRegress, QStringLiteral("frmRegress.cmdRegress"), [this] {
        ignoringErrors([this] { cmdRegress_Click(); });
    });
    onClick(cmdSearch, QStringLiteral("frmRegress.cmdSearch"), [this] {
        ignoringErrors([this] { cmdSearch_Click(); });
    });

    // The load sequence.
    Guarded(QStringLiteral("LoadRegress"), [this] {
        Study& s = study();
        miFlag = s.REGRESS_iFlag;
        miModel = s.REGRESS_iModelType;
        msRVkey = s.REGRESS_sRVkey;
        loadHeading("REGcap", "Regression model:", msRVkey);
        // Run standard deviations need replications.
        if (s.iReps >= 2) {
            optVar[miFlag & RegressRunSD ? 1 : 0]->setChecked(true);
        } else {
            // With a single replication, location is chosen even when the stored flag asks for run
            // deviations.
            optVar[0]->setChecked(true);
            optVar[1]->setEnabled(false);
        }
        chkCoding->setChecked(miFlag & RegressCoded);
        // A stored model type outside the list leaves the options as they are instead of indexing
        // past the end.
        if (miModel >= 0 && miModel < optModel.size()) optModel[miModel]->setChecked(true);
        // Called by hand because the option's handler is silent during the load. It has to come
        // after the model type is chosen and before the stored terms are ticked, since it resets
        // every tick.
        SetRegressionGrid();

        m_terms.clear();
        m_busy = true;
        const QStringList rowCodes = codes();
        for (const auto& term : s.REGRESS_Rterms) {
            m_terms.push_back(term);
            // Stored terms find their rows by code, not by position. A term whose code is not
            // among the candidates ticks nothing, so the fit below, which rebuilds the list from
            // the ticks, goes without it.
            for (int r = 1; r <= rowCodes.size(); ++r)
                if (rowCodes[r - 1] == term->sTerm) {
                    grdTerms->setCellChecked(CellRange(r, ColTick), CheckState::Checked);
                    grdTerms->setText(r, ColCoeff, FormatCarried(term->fBeta));
                }
        }
        m_busy = false;
    });
    // From here on the handlers answer to changes of the controls.
    m_loading = false;
    // The stored model, fitted on the study's data as it is now.
    if (study().REGRESS_Rterms.count() >= 1) ignoringErrors([this] { cmdRegress_Click(); });
    endLoad();
}

// The list starts at row 1, so entry k belongs to row k + 1: the constant's code is entry 0.
QStringList frmRegress::codes() const {
    QStringList list;
    for (int r = 1; r < grdTerms->rows(); ++r)
        list << grdTerms->text(r, ColCode);
    return list;
}

bool frmRegress::isTicked(int row) const {
    return grdTerms->cellChecked(row, ColTick) == CheckState::Checked;
}

// Ignores the heading, the constant and rows past the end. m_busy keeps afterEdit from adding
// linked ticks, and its former value is put back, so a call made while it is already set does not
// clear it too early.
void frmRegress::setTicked(int row, bool on) {
    if (row < 2 || row >= grdTerms->rows()) return;
    const bool busy = m_busy;
    m_busy = true;
    grdTerms->setCellChecked(CellRange(row, ColTick), on ? CheckState::Checked : CheckState::Unchecked);
    m_busy = busy;
}

void frmRegress::clearLabels() {
    lblEquation->clear();
    lblRsquared->clear();
    lblMSE->clear();
}

// Empties the figures of every term row; ticks, codes and texts stay.
void frmRegress::ClearResultColumns() {
    for (int r = 1; r < grdTerms->rows(); ++r) {
        grdTerms->setText(r, ColCoeff, QString());
        grdTerms->setText(r, ColP, QString());
    }
}

bool frmRegress::SetRegressionGrid() {
    return Guarded(QStringLiteral("SetRegressionGrid"), [this] {
        const int model = OptionIndex({optModel.begin(), optModel.end()});
        // The candidates are worked out before the grid is touched, so an error here leaves the
        // old rows standing.
        const std::vector<RegressCandidate> table = RegressCandidates(study(), model);
        m_busy = true;
        grdTerms->clearScrollable();
        // One row more than the candidates, for the heading; candidate k lands in row k + 1.
        grdTerms->setRows(int(table.size()) + 1);
        grdTerms->setRowHeight(-1, RowTwips);
        for (size_t k = 0; k < table.size(); ++k) {
            const int r = int(k) + 1;
            grdTerms->setText(r, ColCode, table[k].code);
            grdTerms->setText(r, ColText, table[k].text);
            grdTerms->setCellChecked(CellRange(r, ColTick),
                                     r == 1 ? CheckState::Checked : CheckState::Unchecked);
        }
        m_busy = false;
    });
}

// Reads the controls afresh and changes nothing. codes and texts grow together, so the same index
// in both means the same ticked row, in grid order.
RegressOptions frmRegress::choices() const {
    RegressOptions o;
    o.rvKey = chosenRVKey();
    // The two choices are separate bits, so run deviations and coding can be set together.
    o.flag = int16_t((optVar[1]->isChecked() ? RegressRunSD : 0) |
                     (chkCoding->isChecked() ? RegressCoded : 0));
    o.modelType = int16_t(OptionIndex({optModel.begin(), optModel.end()}));
    for (int r = 1; r < grdTerms->rows(); ++r)
        if (isTicked(r)) {
            o.codes << grdTerms->text(r, ColCode);
            o.texts << grdTerms->text(r, ColText);
        }
    return o;
}

// The three settings members are taken over before the terms are checked, so they follow the
// controls even when the check then refuses the model.
bool frmRegress::VetRegression(bool vetOnly) {
    bool ok = false;
    Guarded(QStringLiteral("VetRegression"), [&] {
        if (cmbRV->currentText().isEmpty()) {
            ErrorBox(uiText("REGerr1", "Please choose a response variable."));
            return;
        }
        const RegressOptions o = choices();
        msRVkey = o.rvKey;
        miFlag = o.flag;
        miModel = o.modelType;
        // The search picks the terms itself, so the present ticks are neither checked nor turned
        // into terms.
        if (vetOnly) {
            ok = true;
            return;
        }
        const OptionCheck check = o.validate();
        if (!check.passed()) {
            // A duplicate term text is the term list's own error.
            if (check.key == u"DuplicateKey")
                ReportError(check.message, QStringLiteral("VetRegression"));
            else
                ErrorBox(check.message);
            // REGerr2 still refuses the model but lets the term list be rebuilt from the ticks;
            // after any other error m_terms keeps its former content.
            if (check.key != u"REGerr2") return;
        }
        m_terms = o.makeTerms();
        ok = check.passed();
    });
    return ok;
}

// Relies on m_terms matching the ticked rows in number and order, which a successful
// VetRegression(false) has just seen to.
bool frmRegress::ComputeRegression() {
    bool ok = false;
    Guarded(QStringLiteral("ComputeRegression"), [&] {
        ClearResultColumns();
        // One Regress object is made at the first fit and kept for later ones, so each fit sets it
        // up on the study again and enters all terms anew.
        if (!m_model) m_model = std::make_unique<Regress>();
        Regress& model = *m_model;
        model.Init(study());
        model.ZapTerms();
        for (const auto& t : m_terms)
            model.AddTerm(t);
        const RegressResult fit = model.Compute(msRVkey, miFlag, app().TheStats());
        if (!fit) {
            ErrorBox(fit.reason);
            return;
        }
        // i is the term's place in the model, not its row. With rows 1, 3 and 4 ticked, row 3
        // takes the figures of term 2 and row 4 those of term 3.
        int i = 0;
        for (int r = 1; r < grdTerms->rows(); ++r)
            if (isTicked(r)) {
                ++i;
                grdTerms->setText(r, ColCoeff, FormatCarried(model.GetStat(i, 1)));
                // As the regression table shows it: "<0.001" below 0.001.
                grdTerms->setText(r, ColP, FormatPValue(3, model.GetStat(i, 2)));
            }
        lblEquation->setText(model.GetRegressionEquation());
        lblMSE->setText(FormatFixed(3, model.fMSE));
        lblRsquared->setText(FormatFixed(3, model.fRSquared));
        // Set last, so that a fit broken off while its results are written does not count as done.
        ok = true;
    });
    return ok;
}

void frmRegress::cmdRegress_Click() {
    if (!VetRegression(false)) return;
    ComputeRegression();
}

// Each step has to succeed before the next: a model that is refused or cannot be fitted never
// reaches the study.
void frmRegress::cmdOK_Click() {
    if (!VetRegression(false)) return;
    if (!ComputeRegression()) return;
    Guarded(QStringLiteral("RegressionOK"), [this] {
        RegressOptions o = choices();
        // The response, flags and model type are those the fit has used, so what is stored agrees
        // with the fitted terms in m_terms.
        o.rvKey = msRVkey;
        o.flag = int16_t(miFlag);
        o.modelType = int16_t(miModel);
        if (o.storeIn(study(), m_terms)) markChanged();
        acceptSettings();
    });
}

void frmRegress::cmdSearch_Click() {
    if (!searchWindow() || !VetRegression(true)) return;
    // Reset before each search, otherwise the 1 left by an earlier one would make a cancelled
    // search look as if it had copied a model in.
    miAPRflag = 0;
    searchWindow()(*this);
    if (miAPRflag == 1) {
        cmdRegress_Click();
        // Ticks set through setTicked mark nothing, so the change is recorded here.
        markChanged();
    }
}

// Carries a user's tick over to the rows that LinkedTicks names, giving them the same state. While
// m_busy is set, an afterEdit raised by those ticks returns at once, so the links are followed
// from the user's row only.
void frmRegress::afterEdit(int row, int col) {
    if (col != ColTick || m_busy) return;
    const bool on = isTicked(row);
    m_busy = true;
    for (int r : LinkedTicks(codes(), row, on))
        grdTerms->setCellChecked(CellRange(r, ColTick), on ? CheckState::Checked : CheckState::Unchecked);
    markChanged();
    m_busy = false;
    grdTerms->select(row, ColTick);
}

} // namespace vx
