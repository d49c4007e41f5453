/*
 * Builds the response plot's settings dialog, fills it from the study and turns its state back
 * into a ResponseOptions value. The constructor reads the stored options once; after that the
 * factor keys live in m_f1 to m_f3 and the other settings live in the controls. Browse and Cycle
 * change the keys, call refreshFactors to bring the label and the angled-text box into line, and
 * mark the dialog changed. Choosing another response re-evaluates which measures can be picked. On
 * OK, options() collects both halves and the result goes to the base class.
 */
#include "analysisdialogs/frmresponse.h"

#include "model/analysiscodes.h"
#include "model/study.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 117;

} // namespace

frmResponse::frmResponse(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmResponse"), HelpTopic, AnalysisResponsePlot, false, parent) {
    setWindowTitle(QStringLiteral("Response Plot"));
    // This window's catalogue rows name the response caption lbl2.
    lbl3->setObjectName(QStringLiteral("lbl2"));
    auto* factorsLabel = new QLabel(QStringLiteral("Factors to plot (2 - 3)"), this);
    // The name lbl3 is free only because the base's caption was renamed just above. If both labels
    // kept it, a lookup by object name could not tell them apart.
    factorsLabel->setObjectName(QStringLiteral("lbl3"));
    lblFactors = new QLabel(this);
    lblFactors->setObjectName(QStringLiteral("lblFactors"));
    lblFactors->setFrameShape(QFrame::StyledPanel);
    lblFactors->setWordWrap(true);
    cmdBrowse = makeButton("cmdBrowse", QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("Select factors"));
    cmdCycle = makeButton("cmdCycle", QStringLiteral("Cycle"));
    fra1 = new QGroupBox(QStringLiteral("Variable to analyze"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    auto* measures = new QVBoxLayout(fra1);
    const char* captions[] = {" Response averages (y-bar)", " Standard deviation (s)",
                              " Mean-square deviation (MSD)"};
    // A button's position in optVar is the measure number that options() stores, so the captions
    // must keep their order.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), fra1);
        o->setObjectName(QStringLiteral("optVar"));
        o->setProperty("idx", i);
        optVar << o;
        measures->addWidget(o);
        watch(o);
    }
    chkAngled = new QCheckBox(QStringLiteral(" Use angled text for factor names"), this);
    chkAngled->setObjectName(QStringLiteral("chkAngled"));
    watch(chkAngled);
    auto* grid = new QGridLayout;
    grid->addWidget(factorsLabel, 0, 0, 1, 3);
    grid->addWidget(lblFactors, 1, 0);
    grid->addWidget(cmdBrowse, 1, 1);
    grid->addWidget(cmdCycle, 1, 2);
    grid->setColumnStretch(0, 1);
    body()->addLayout(grid);
    body()->addWidget(fra1);
    body()->addWidget(chkAngled);
    setMinimumWidth(420);
    onClick(cmdBrowse, QStringLiteral("frmResponse.cmdBrowse"), [this] { cmdBrowse_Click(); });
    onClick(cmdCycle, QStringLiteral("frmResponse.cmdCycle"), [this] { cmdCycle_Click(); });
    // enableMeasures indexes optVar[1] and optVar[2], so this connection has to come after the
    // loop that fills the list.
    connect(cmbRV, &QComboBox::currentIndexChanged, this, [this] { enableMeasures(); });

    // The load sequence.
    const ResponseOptions stored = ResponseOptions::from(study());
    loadHeading("RPcap", "Response plot:", stored.rvKey);
    chkAngled->setChecked(stored.flag & 1);
    m_f1 = stored.f1Key;
    m_f2 = stored.f2Key;
    m_f3 = stored.f3Key;
    // Both calls read what was just loaded: the first the three keys, the second the response
    // shown in the combo box. Neither may move above those lines.
    refreshFactors();
    enableMeasures();
    // Shown even when the option is not offered now.
    if (stored.measure >= 0 && stored.measure < optVar.size()) optVar[stored.measure]->setChecked(true);
    endLoad();
}

void frmResponse::refreshFactors() {
    const Study& s = study();
    QStringList names;
    // Empty keys are skipped, so two factors A and B with no third give "A, B" without a trailing
    // comma.
    for (const QString& key : {m_f1, m_f2, m_f3})
        if (!key.isEmpty()) names << s.GetPFactorName(key);
    lblFactors->setText(names.join(QStringLiteral(", ")));
    // Without a third factor the box is greyed but keeps its tick, and options() still stores that
    // tick.
    chkAngled->setEnabled(!m_f3.isEmpty());
}

void frmResponse::enableMeasures() {
    const Study& s = study();
    optVar[1]->setEnabled(s.iReps > 1);
    const QString key = s.SRVNameToPureKey(cmbRV->currentText());
    // The MSD about a numeric target takes the runs' standard deviations.
    optVar[2]->setEnabled(!key.isEmpty() && NumericTarget(s.GetPRVTarget(key)) && s.iReps > 1);
}

ResponseOptions frmResponse::options() const {
    // Starting from the study's own options keeps any field that the lines below don't set.
    ResponseOptions o = ResponseOptions::from(study());
    o.rvKey = cmbRV->currentText().isEmpty() ? QString() : chosenRVKey();
    o.f1Key = lblFactors->text().isEmpty() ? QString() : m_f1;
    o.f2Key = m_f2;
    o.f3Key = m_f3;
    // With no button checked, the stored measure survives. A checked button counts even while it
    // is disabled, so a measure that is not on offer now is kept until the user picks another.
    for (int i = 0; i < optVar.size(); ++i)
        if (optVar[i]->isChecked()) o.measure = int16_t(i);
    o.flag = chkAngled->isChecked() ? 1 : 0;
    return o;
}

void frmResponse::cmdBrowse_Click() {
    const Study& s = study();
    std::vector<PickItem> items;
    for (const auto& item : s.Factors)
        items.push_back({s.GetPFactorName(item->sText), item->sText});
    QString keys;
    // When the list returns false, the keys and the changed mark stay as they were.
    if (!pickFromList(cmdBrowse, QStringLiteral("Select 2 or 3 Factors"), items, {m_f1, m_f2, m_f3},
                      &keys))
        return;
    const ResponseFactorChoice choice = ChooseResponseFactors(keys);
    // The result of passes is not used here: choice.taken alone decides whether the new keys
    // replace the old ones.
    passes(choice.check);
    if (!choice.taken) return;
    m_f1 = choice.f1Key;
    m_f2 = choice.f2Key;
    m_f3 = choice.f3Key;
    refreshFactors();
    markChanged();
}

void frmResponse::cmdCycle_Click() {
    CycleResponseFactors(m_f1, m_f2, m_f3);
    // The label lists the names in key order, so it has to be rebuilt once the keys have been
    // turned.
    refreshFactors();
    markChanged();
}

void frmResponse::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
