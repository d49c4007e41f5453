/*
 * Lets the user choose how a run chart scales its values and whether it labels every fifth point
 * and adds a range chart. The constructor computes the statistics first, because a flat response
 * decides which scalings can be offered, and keeps the resulting settings in m_loaded. options()
 * lays the controls over m_loaded. OK compares that with what the study holds, marks the dialog
 * changed if they differ, and only then stores.
 */
#include "analysisdialogs/frmrunchart.h"

#include "analysis/runchart.h"
#include "frame/appstate.h"
#include "frame/formhelpers.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/msgbox.h"
#include "stats/statistics.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 114;

} // namespace

frmRunChart::frmRunChart(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmRunChart"), HelpTopic, AnalysisRunChart, false, parent,
                     ResponseRow::None) {
    setWindowTitle(QStringLiteral("Run chart"));
    lbl1->setText(QStringLiteral("Study Description"));
    fra1 = new QGroupBox(QStringLiteral("Scaling algorithm"), this);
    fra1->setObjectName(QStringLiteral("fra1"));
    auto* scalings = new QVBoxLayout(fra1);
    const char* captions[] = {" Use a 'natural' scale", " Transform each value to the range [-1, +1]",
                              " Sigma deviation from mean value"};
    // The position in optScaling is the scaling number stored in the study, so the captions must
    // keep their order.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), fra1);
        o->setObjectName(QStringLiteral("optScaling"));
        o->setProperty("idx", i);
        optScaling << o;
        scalings->addWidget(o);
    }
    chk1in5 = new QCheckBox(QStringLiteral(" Label every 5th point on the x-axis"), this);
    chk1in5->setObjectName(QStringLiteral("chk1in5"));
    chkShowRange = new QCheckBox(QStringLiteral(" Display a range chart"), this);
    chkShowRange->setObjectName(QStringLiteral("chkShowRange"));
    body()->addWidget(fra1);
    body()->addWidget(chk1in5);
    body()->addWidget(chkShowRange);
    setMinimumWidth(380);
    for (QRadioButton* o : optScaling)
        watch(o);
    watch(chk1in5);
    watch(chkShowRange);

    // The load sequence.
    loadHeading("RUNcap", "Run chart:", {});
    Study& s = study();
    // Stays false if an error ends the block below before the test, and the transform option then
    // remains enabled.
    bool flat = false;
    Guarded(QStringLiteral("SetupRunChart"), [&] {
        Statistics& st = app().TheStats();
        st.Compute(s);
        flat = RunChartHasFlatResponse(s, st);
    });
    m_loaded = RunChartOptions::from(s, flat);
    optScaling[1]->setEnabled(!flat);
    // A stored number outside 0 to 2 checks no button; options() then returns it unchanged.
    if (m_loaded.scaling >= 0 && m_loaded.scaling < optScaling.size())
        optScaling[m_loaded.scaling]->setChecked(true);
    chk1in5->setChecked(m_loaded.labelEveryFifth);
    chkShowRange->setChecked(m_loaded.showRange);
    // A range needs replications; a box checked before stays checked.
    chkShowRange->setEnabled(s.iReps > 1);
    endLoad();
}

RunChartOptions frmRunChart::options() const {
    RunChartOptions o = m_loaded;
    // OptionIndex takes a list of the base button type, and a QList of derived pointers does not
    // convert to one, so the pointers are copied over.
    QList<QAbstractButton*> options;
    for (QRadioButton* b : optScaling)
        options << b;
    // No option chosen keeps the scaling loaded.
    const int index = OptionIndex(options);
    if (index < options.size()) o.scaling = int16_t(index);
    o.labelEveryFifth = chk1in5->isChecked();
    o.showRange = chkShowRange->isChecked();
    return o;
}

void frmRunChart::cmdOK_Click() {
    Study& s = study();
    // The comparison below is with the study's raw settings, not with m_loaded. If the study holds
    // scaling 1 and a flat response made the dialog open on 0, m_loaded already says 0 and would
    // show no difference.
    const RunChartOptions o = options();
    // Scaling that a flat response forced back to actual values changes the
    // study as much as a click would.
    if (!(o == RunChartOptions::from(s))) markChanged();
    // Has to follow the comparison: once stored, the study would match the dialog and the change
    // would go unnoticed.
    o.storeIn(s);
    acceptSettings();
}

} // namespace vx
