/*
 * Collects the settings of an analysis of variance and writes them to the study only when OK
 * accepts them. The constructor builds the controls, connects them and then runs the load
 * sequence, with m_loading set until the grid has been filled once. m_pooled and m_ss are parallel
 * vectors with one entry per contrast, counted from 0, while the grid rows and the study's
 * contrasts count from 1. A new response goes through fillGrid, which recomputes the sums of
 * squares; a tick goes through toggled, which updates the mark, the totals and the label.
 * options() reads the controls back, and cmdOK_Click validates and stores the result.
 */
#include "analysisdialogs/frmanova.h"

#include "analysis/analysisoptions.h"
#include "analysis/anovatable.h"
#include "frame/appstate.h"
#include "frame/cuecards.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/specialvalues.h"
#include "platform/texthelpers.h"
#include "platform/valuetext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 111;

QLabel* labelOf(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

frmANOVA::frmANOVA(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmANOVA"), HelpTopic, AnalysisANOVA, true, parent) {
    setWindowTitle(QStringLiteral("ANOVA analysis"));
    lbl4 = labelOf(this, "lbl4", "Alpha level");
    txtAlpha = new QLineEdit(this);
    txtAlpha->setObjectName(QStringLiteral("txtAlpha"));
    lbl4->setBuddy(txtAlpha);
    fra2 = new QGroupBox(QStringLiteral("Variable to analyze"), this);
    fra2->setObjectName(QStringLiteral("fra2"));
    auto* measures = new QVBoxLayout(fra2);
    const char* captions[] = {" Response averages (y-bar)", " Standard deviation (s)",
                              " Mean-square deviation (MSD)"};
    // The position in optVar and the "idx" property are the same number, and options() returns it
    // as the measure. Reordering the captions would therefore change what a stored measure means.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), fra2);
        o->setObjectName(QStringLiteral("optVar"));
        o->setProperty("idx", i);
        optVar << o;
        measures->addWidget(o);
    }
    lbl8 = labelOf(this, "lbl8", "Pooling");
    lblPooling = labelOf(this, "lblPooling", "");
    lblPooling->setFrameShape(QFrame::StyledPanel);
    lblPooling->setWordWrap(true);
    cmdPooling = makeButton("cmdPooling", QStringLiteral("Pooling >>"));
    cmdCCHelp = new QToolButton(this);
    cmdCCHelp->setObjectName(QStringLiteral("cmdCCHelp"));
    cmdCCHelp->setText(QStringLiteral("?"));
    cmdCCHelp->setToolTip(QStringLiteral("Cue card"));

    fra1 = new QGroupBox(QStringLiteral("Pooled contrasts"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    grdPool = new FlexGrid(fra1);
    grdPool->setObjectName(QStringLiteral("grdPool"));
    grdPool->setCols(4);
    grdPool->setRows(1);
    grdPool->setFixedRows(1);
    // Widths are in twips, 1440 to the inch, so the tick column's 240 is 16 pixels at 96 dpi.
    const int widths[] = {240, 540, 1005, 960};
    for (int c = 0; c < 4; ++c)
        grdPool->setColWidth(c, widths[c]);
    grdPool->setEditable(true);
    grdPool->setMinimumHeight(grdPool->sizeHint().height());
    lbl5 = labelOf(fra1, "lbl5", "Error SS");
    lblErrorSS = labelOf(fra1, "lblErrorSS", "0");
    lbl6 = labelOf(fra1, "lbl6", "Total SS");
    lblTotalSS = labelOf(fra1, "lblTotalSS", "0");
    lbl7 = labelOf(fra1, "lbl7", "DF");
    lblDF = labelOf(fra1, "lblDF", "0");
    auto* panel = new QGridLayout(fra1);
    panel->addWidget(grdPool, 0, 0, 1, 6);
    panel->addWidget(lbl5, 1, 0);
    panel->addWidget(lblErrorSS, 1, 1);
    panel->addWidget(lbl6, 1, 2);
    panel->addWidget(lblTotalSS, 1, 3);
    panel->addWidget(lbl7, 1, 4);
    panel->addWidget(lblDF, 1, 5);

    auto* alpha = new QHBoxLayout;
    alpha->addWidget(lbl4);
    alpha->addWidget(txtAlpha);
    alpha->addStretch();
    auto* pooling = new QHBoxLayout;
    pooling->addWidget(lbl8);
    pooling->addWidget(lblPooling, 1);
    pooling->addWidget(cmdPooling);
    pooling->addWidget(cmdCCHelp);
    body()->addLayout(alpha);
    body()->addWidget(fra2);
    body()->addLayout(pooling);
    body()->addWidget(fra1);
    // Without the explicit hide the panel would appear together with the dialog, as a child that
    // was not hidden is shown with its parent.
    fra1->hide();
    setMinimumWidth(460);

    for (QRadioButton* o : optVar)
        watch(o);
    watch(txtAlpha);
    // Index changes during the load sequence are held back, because the grid does not have its
    // rows yet. The sequence calls fillGrid itself once they exist.
    connect(cmbRV, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading) Guarded(QStringLiteral("frmANOVA.cmbRV"), [this] { fillGrid(); });
    });
    onClick(cmdPooling, QStringLiteral("frmANOVA.cmdPooling"), [this] { cmdPooling_Click(); });
    onClick(cmdCCHelp, QStringLiteral("frmANOVA.cmdCCHelp"),
            [] { CueCards(QStringLiteral("Pooling"), 1); });
    // Only the tick column takes input; the name, sum of squares and aliases are for reading.
    connect(grdPool, &FlexGrid::beforeEdit, this,
            [](int, int col, bool* cancel) { *cancel = col != 0; });
    connect(grdPool, &FlexGrid::afterEdit, this, [this](int row, int col) {
        if (col == 0) Guarded(QStringLiteral("frmANOVA.grdPool"), [&] { toggled(row); });
    });

    // The load sequence.
    const Study& s = study();
    const AnovaOptions stored = AnovaOptions::from(s);
    m_pooled = stored.pooled;
    // Sized from the marks so that both vectors share an index. The zeros stay when pooling is not
    // possible, since fillGrid then returns before it computes a sum.
    m_ss.assign(m_pooled.size(), 0.0f);
    loadHeading("ANOVAcap", "ANOVA analysis:", stored.rvKey);
    grdPool->setText(0, 2, uiText("SS", "SS"));
    grdPool->setText(0, 3, uiText("Aliases", "Aliases"));
    txtAlpha->setToolTip(uiText("ANOMtt1", "0.01=conservative, 0.10=exploratory"));
    grdPool->setRows(s.Contrasts.count() + 1);
    if (grdPool->rows() > 1) grdPool->select(1, 0);
    fillGrid();
    m_loading = false;
    // The load's target: the stored response's, or the one the list chose
    // (also for a stored key the study no longer has).
    float target = MissingValue;
    if (const QString key = s.analysisRVkey(stored.rvKey); !key.isEmpty())
        target = s.GetPRVTarget(StripStar(key));
    else if (cmbRV->currentIndex() >= 0)
        target = s.GetPRVTarget(s.SRVNameToPureKey(cmbRV->currentText()));
    txtAlpha->setText(num::userSingleText(stored.alpha));
    // One replication gives a run no spread, so the standard deviation is offered from two
    // replications on.
    optVar[1]->setEnabled(s.iReps > 1);
    enableMSD(target);
    // Read after enableMSD, because the choice below depends on which buttons are enabled. A
    // stored measure of 1 with iReps of 1, for example, falls back to 0, the averages.
    const int measure = stored.measure;
    // A measure the study cannot give is not offered as chosen.
    if (measure >= 0 && measure < 3 && optVar[measure]->isEnabled())
        optVar[measure]->setChecked(true);
    else
        optVar[0]->setChecked(true);
    // A blocked design overrides the stored measure: the averages are the one choice left. Later
    // calls of enableMSD keep the third button off through the same flag.
    if (s.iDesFlag & DesBlocked) {
        optVar[0]->setChecked(true);
        optVar[1]->setEnabled(false);
        optVar[2]->setEnabled(false);
    }
    refreshPoolingLabel();
    m_warned = false;
    endLoad();
}

// isHidden reads the panel's own state. isVisible would also be false while the dialog itself is
// not on screen.
bool frmANOVA::poolingShown() const {
    return !fra1->isHidden();
}

bool frmANOVA::poolingPossible() const {
    return cmbRV->currentIndex() >= 0 && PoolingApplies(study());
}

void frmANOVA::enableMSD(float target) {
    // The MSD needs a target to maximise, or a numeric target and the
    // replications that give the runs their standard deviations.
    const Study& s = study();
    // A target at or below MissingValue counts as none. A target of 5 enables the MSD with iReps
    // of 3 but not with 1, whereas TargetMax enables it with either, unless the design is blocked.
    const bool numeric = target > MissingValue && target != TargetMax;
    const bool ok = target == TargetMax || (numeric && s.iReps > 1);
    optVar[2]->setEnabled(ok && !(s.iDesFlag & DesBlocked));
    // options() looks at what is checked, not at what is enabled, so a button that is switched off
    // must also give up its check.
    if (!optVar[2]->isEnabled() && optVar[2]->isChecked()) optVar[0]->setChecked(true);
}

// Runs at load and after each change of response. The marks in m_pooled are kept, so the same
// contrasts stay ticked while their sums of squares change.
void frmANOVA::fillGrid() {
    Study& s = study();
    const bool possible = poolingPossible();
    cmdPooling->setEnabled(possible);
    // Done before the early return, so that the MSD button follows the response's target even in a
    // design where pooling is not possible.
    if (cmbRV->currentIndex() >= 0) enableMSD(s.GetPRVTarget(s.SRVNameToPureKey(cmbRV->currentText())));
    if (!possible) return;

    // The sums of squares the table gives these contrasts: those of the run
    // averages of the chosen response.
    s.ConfigureRV(chosenRVKey());
    Statistics& st = app().TheStats();
    st.ComputeRV(s);
    // The averages are used whichever measure button is checked.
    const std::vector<RunValue> averages = MeasureRunValues(s, st, MeasureAverages, 0.0f);
    // Contrast 3, for example, stands in grid row 3 and has its sum of squares in m_ss[2].
    for (int i = 1; i <= s.Contrasts.count(); ++i) {
        const Contrast& c = *s.Contrasts.item(i);
        const size_t k = size_t(i - 1);
        m_ss[k] = SumContrast(c, averages).ss;
        grdPool->setText(i, 1, c.sName);
        grdPool->setText(i, 3, c.sAliases);
        grdPool->setText(i, 2, FormatSFn(4, m_ss[k]));
        grdPool->setCellChecked(CellRange(i, 0),
                                m_pooled[k] ? CheckState::Checked : CheckState::Unchecked);
    }
    showTotals();
}

// Row 0 holds the headings. Its index would wrap round to a huge number, so the row is tested
// before a vector is touched.
void frmANOVA::toggled(int row) {
    const size_t k = size_t(row - 1);
    if (row < 1 || k >= m_pooled.size()) return;
    m_pooled[k] = grdPool->cellChecked(row, 0) == CheckState::Checked;
    showTotals();
    refreshPoolingLabel();
    markChanged();
}

// Each pooled contrast adds one degree of freedom. With sums of 4, 1 and 2.5 and the last two
// ticked, the error sum is 3.5 on 2 degrees of freedom and the total is 7.5.
void frmANOVA::showTotals() {
    // Summed afresh each time, so that clearing the last tick gives exactly 0.
    double pooled = 0, total = 0;
    int df = 0;
    for (size_t k = 0; k < m_ss.size(); ++k) {
        total += m_ss[k];
        if (m_pooled[k]) {
            pooled += m_ss[k];
            ++df;
        }
    }
    m_pooledSS = float(pooled);
    m_pooledDF = float(df);
    m_totalSS = float(total);
    lblDF->setText(num::userSingleText(m_pooledDF));
    lblErrorSS->setText(num::userSingleText(m_pooledSS));
    lblTotalSS->setText(num::userSingleText(m_totalSS));
}

// The names come from the study and the marks, not from the grid, so stored marks are listed even
// when fillGrid has left the grid empty.
void frmANOVA::refreshPoolingLabel() {
    QStringList names;
    const Study& s = study();
    for (int i = 1; i <= s.Contrasts.count() && size_t(i) <= m_pooled.size(); ++i)
        if (m_pooled[size_t(i - 1)]) names << s.Contrasts.item(i)->sName;
    lblPooling->setText(names.join(QStringLiteral(", ")));
}

// Only the visibility changes. Marks set in the panel still count at OK after it has been folded
// away.
void frmANOVA::cmdPooling_Click() {
    const bool show = fra1->isHidden();
    fra1->setVisible(show);
    cmdPooling->setText(show ? uiText("ANOVAmsg2", "<< Pooling") : uiText("ANOVAmsg3", "Pooling >>"));
    adjustSize();
}

// With no response chosen the key keeps its default, and judging that is left to validate().
AnovaOptions frmANOVA::options() const {
    AnovaOptions o;
    if (cmbRV->currentIndex() >= 0 && !cmbRV->currentText().isEmpty()) o.rvKey = chosenRVKey();
    o.alpha = TextToSingle(txtAlpha->text());
    for (QRadioButton* b : optVar)
        if (b->isChecked()) o.measure = int16_t(b->property("idx").toInt());
    o.pooled = m_pooled;
    return o;
}

// The study is not written to until the checks have passed, so the early returns leave its stored
// settings as they were.
void frmANOVA::cmdOK_Click() {
    const AnovaOptions o = options();
    if (const OptionCheck check = o.validate(); !check.passed()) {
        ErrorBox(check.message);
        return;
    }
    Study& s = study();
    // The notice that nothing is pooled appears once. The first OK shows it and keeps the dialog
    // open; the next OK finds m_warned set and goes on to store.
    if (o.nothingPooled(s) && !m_warned) {
        m_warned = true;
        InfoBox(AnovaNothingPooledText());
        return;
    }
    if (o.storeIn(s)) markChanged();
    acceptSettings();
}

} // namespace vx
