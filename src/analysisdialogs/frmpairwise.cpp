#include "analysisdialogs/frmpairwise.h"

#include "analysis/analysisoptions.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 113;

} // namespace

frmPairwise::frmPairwise(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmPairwise"), HelpTopic, AnalysisPairwise, false, parent) {
    setWindowTitle(QStringLiteral("Pairwise Comparison"));
    // This dialog names its response-variable caption lbl2 and the alpha's
    // lbl3, as its catalogue rows do.
    lbl3->setObjectName(QStringLiteral("lbl2"));
    auto* alphaLabel = new QLabel(QStringLiteral("Alpha level"), this);
    alphaLabel->setObjectName(QStringLiteral("lbl3"));
    cmbAlpha = new QComboBox(this);
    cmbAlpha->setObjectName(QStringLiteral("cmbAlpha"));
    alphaLabel->setBuddy(cmbAlpha);
    fra1 = new QGroupBox(QStringLiteral("Algorithm"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    auto* algorithms = new QVBoxLayout(fra1);
    const char* captions[] = {" Least Significant Difference", " Duncan's multiple range test"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), fra1);
        o->setObjectName(QStringLiteral("optAlgorithm"));
        o->setProperty("idx", i);
        optAlgorithm << o;
        algorithms->addWidget(o);
    }
    auto* alpha = new QHBoxLayout;
    alpha->addWidget(alphaLabel);
    alpha->addWidget(cmbAlpha);
    alpha->addStretch();
    body()->addLayout(alpha);
    body()->addWidget(fra1);
    setMinimumWidth(380);
    watch(cmbAlpha);
    for (QRadioButton* o : optAlgorithm)
        watch(o);

    // The load sequence.
    const PairwiseOptions stored = PairwiseOptions::from(study());
    loadHeading("PWCcap", "Pairwise comparison:", stored.rvKey);
    fillAlphaList(cmbAlpha, {0.01f, 0.05f}, stored.alpha);
    // The algorithms' own names, whatever the language.
    optAlgorithm[0]->setText(QStringLiteral("Least Significant Difference"));
    optAlgorithm[1]->setText(QStringLiteral("Duncan's Multiple Range Test"));
    if (stored.algorithm >= 0 && stored.algorithm < optAlgorithm.size())
        optAlgorithm[stored.algorithm]->setChecked(true);
    endLoad();
}

PairwiseOptions frmPairwise::options() const {
    PairwiseOptions o = PairwiseOptions::from(study());
    o.rvKey = cmbRV->currentText().isEmpty() ? QString() : chosenRVKey();
    o.alpha = cmbAlpha->currentText().isEmpty() ? 0.0f : chosenAlpha(cmbAlpha);
    QList<QAbstractButton*> options;
    for (QRadioButton* b : optAlgorithm)
        options << b;
    // No option chosen keeps the stored algorithm.
    const int index = OptionIndex(options);
    if (index < options.size()) o.algorithm = int16_t(index);
    return o;
}

void frmPairwise::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
