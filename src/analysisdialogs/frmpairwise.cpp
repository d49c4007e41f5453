#include "analysisdialogs/frmpairwise.h"

#include "analysis/analysisoptions.h"
#include "analysis/prerequisites.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/msgbox.h"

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
    selectBalancedRV();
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

bool frmPairwise::isBalanced(const QString& key) const {
    return IsResponseBalanced(study(), app().TheStats(), key);
}

// The list offers every response variable with data, but only a balanced
// one can be compared: when the stored one is not, the first that is comes
// chosen instead.
void frmPairwise::selectBalancedRV() {
    if (cmbRV->currentIndex() >= 0 && isBalanced(chosenRVKey())) return;
    for (int i = 0; i < cmbRV->count(); ++i) {
        if (!isBalanced(study().SRVNameToKey(cmbRV->itemText(i)))) continue;
        cmbRV->setCurrentIndex(i);
        return;
    }
}

void frmPairwise::cmdOK_Click() {
    const PairwiseOptions o = options();
    if (!passes(o.validate())) return;
    // An unbalanced response would leave the comparison not ready, and the
    // options would open again without a word.
    if (!isBalanced(o.rvKey)) {
        ErrorBox(FormatPercentS(
            uiText("PWCerr3", "%s is unbalanced: its runs do not all hold the same number of "
                              "values (a value is missing or excluded), so its averages cannot "
                              "be compared in pairs. Please choose a balanced response variable, "
                              "or complete its data first."),
            cmbRV->currentText()));
        return;
    }
    // A response chosen for the user is written as well.
    if (!(o == PairwiseOptions::from(study()))) markChanged();
    acceptOptions(o);
}

} // namespace vx
