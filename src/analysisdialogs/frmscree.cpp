/*
 * Shows three check boxes for a study's screening charts and fills them from the stored settings
 * while the dialog is being built. From then on the boxes hold the state: options() reads them
 * back, and cmdOK_Click passes that set to the base dialog's acceptOptions.
 */
#include "analysisdialogs/frmscree.h"

#include "model/analysiscodes.h"
#include "model/study.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 112;

} // namespace

frmScree::frmScree(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmScree"), HelpTopic, AnalysisScree, true, parent,
                     ResponseRow::Shown) {
    setWindowTitle(QStringLiteral("ANOVA graphics"));
    // This window's catalogue rows name the description label so.
    lblDescription->setObjectName(QStringLiteral("lblStudy"));
    const auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        body()->addWidget(b);
        watch(b);
        return b;
    };
    chkScree = box("chkScree", " Scree plot");
    chkLHNPP = box("chkLHNPP", " NPP of estimated contrast effects");
    chkPareto = box("chkPareto", " Pareto plot of half-effects");
    setMinimumWidth(380);

    // The load sequence.
    const Study& s = study();
    // The boxes already exist and are watched when their stored values go in; endLoad() closes the
    // sequence after the last of them.
    loadHeading("SCRcap", "ANOVA graphics:", s.ANOVA_sRVkey);
    const ScreeOptions stored = ScreeOptions::from(s);
    chkScree->setChecked(stored.scree);
    chkLHNPP->setChecked(stored.normal);
    chkPareto->setChecked(stored.pareto);
    endLoad();
}

ScreeOptions frmScree::options() const {
    // The values go by position, so exchanging two of them would swap charts without a compile
    // error.
    return {chkScree->isChecked(), chkLHNPP->isChecked(), chkPareto->isChecked()};
}

void frmScree::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
