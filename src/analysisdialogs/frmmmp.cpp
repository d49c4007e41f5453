/*
 * Shows the stored settings of the marginal means plot in two radio buttons and two check boxes,
 * and reads them back on OK. The constructor builds and watches the controls, loads the stored
 * values, and then overrides those the study cannot support. No working copy is kept: options()
 * takes the state straight from the controls.
 */
#include "analysisdialogs/frmmmp.h"

#include "model/analysiscodes.h"
#include "model/study.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 118;

} // namespace

frmMMP::frmMMP(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmMMP"), HelpTopic, AnalysisMarginalMeans, true, parent) {
    setWindowTitle(QStringLiteral("Marginal Means Plot"));
    const char* captions[] = {" Show contrasts only", " Show main effects"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), this);
        o->setObjectName(QStringLiteral("optWhat"));
        // Both buttons share one object name; idx tells them apart and equals their place in
        // optWhat.
        o->setProperty("idx", i);
        optWhat << o;
        body()->addWidget(o);
        watch(o);
    }
    chkIncSD = new QCheckBox(QStringLiteral(" Include chart for Standard Deviation"), this);
    chkIncSD->setObjectName(QStringLiteral("chkIncSD"));
    chkReduce = new QCheckBox(QStringLiteral(" Use a reduced font on the x-axis"), this);
    chkReduce->setObjectName(QStringLiteral("chkReduce"));
    for (QCheckBox* b : {chkIncSD, chkReduce}) {
        body()->addWidget(b);
        watch(b);
    }
    setMinimumWidth(380);

    // The load sequence.
    Study& s = study();
    const MmpOptions stored = MmpOptions::from(s);
    loadHeading("MMPcap", "Marginal means plot:", stored.rvKey);
    optWhat[stored.mainEffects ? 1 : 0]->setChecked(true);
    chkReduce->setChecked(stored.reducedFont);
    // This must follow the stored choice, because it overrules it: without contrasts the main
    // effects are selected and the other button is disabled.
    if (s.Contrasts.isEmpty()) {
        optWhat[1]->setChecked(true);
        optWhat[0]->setEnabled(false);
    }
    chkIncSD->setChecked(stored.stdDevChart);
    if (s.iReps < 2) {
        // Without replications there are no deviations to chart, whether
        // the dialog is confirmed or not.
        chkIncSD->setEnabled(false);
        s.MMP_bStdDevChart = false;
    }
    endLoad();
}

MmpOptions frmMMP::options() const {
    MmpOptions o;
    o.rvKey = cmbRV->currentText().isEmpty() ? QString() : chosenRVKey();
    // The two buttons exclude each other, so the second one alone decides; when it is off,
    // contrasts are shown.
    o.mainEffects = optWhat[1]->isChecked();
    o.reducedFont = chkReduce->isChecked();
    o.stdDevChart = chkIncSD->isChecked();
    return o;
}

void frmMMP::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
