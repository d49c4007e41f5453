/*
 * Lets the user pick charts for the residuals of the stored regression model, and whether they are
 * studentized. The response is shown as a plain label, since it comes from the regression settings
 * and cannot be chosen here. The constructor fills the grid from m_offered, options() reads the
 * ticks back against that same list, and OK checks them before storing.
 */
#include "analysisdialogs/frmresiduals2.h"

#include "analysisdialogs/chartlistgrid.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"
#include "stats/regress.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 121;

} // namespace

frmResiduals2::frmResiduals2(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmResiduals2"), HelpTopic, AnalysisRegressionResiduals, false,
                     parent, ResponseRow::Shown) {
    setWindowTitle(QStringLiteral("Residuals Analysis for Regression"));
    // This window's catalogue rows name the description label so.
    lblDescription->setObjectName(QStringLiteral("lblStudy"));
    lblCharts = new QLabel(QStringLiteral("Select up to 6 charts"), this);
    lblCharts->setObjectName(QStringLiteral("lblCharts"));
    grd1 = MakeChartListGrid(this, QStringLiteral("grd1"), [this] { markChanged(); });
    lblCharts->setBuddy(grd1);
    chkStudent = new QCheckBox(QStringLiteral(" Use studentized residuals"), this);
    chkStudent->setObjectName(QStringLiteral("chkStudent"));
    body()->addWidget(lblCharts);
    body()->addWidget(grd1);
    body()->addWidget(chkStudent);
    setMinimumWidth(380);
    watch(chkStudent);

    // The load sequence.
    Study& s = study();
    const RegressionResidualOptions stored = RegressionResidualOptions::from(s);
    loadHeading("RSRcap", "Residuals analysis for regression:", s.REGRESS_sRVkey);
    // The response's own name, without the "*" of its transformed values;
    // nothing for a key the study does not hold.
    try {
        lblRV->setText(s.GetPRVName(StripStar(s.analysisRVkey(s.REGRESS_sRVkey))));
    } catch (const VxError&) {
        lblRV->clear();
    }
    chkStudent->setChecked(stored.studentised);
    // Must stay unchanged once the grid is filled, as options() matches the ticks to this list.
    m_offered = RegressionResidualChartsOffered(s);
    FillChartListGrid(*grd1, m_offered, ResidualChartsTicked(m_offered, stored.charts, false));
    endLoad();
}

// Holds the charts and the studentized choice only; the response belongs to the regression
// settings and is not written from here.
RegressionResidualOptions frmResiduals2::options() const {
    return {ResidualChartList(m_offered, ChartListTicks(*grd1)), chkStudent->isChecked()};
}

void frmResiduals2::cmdOK_Click() {
    const RegressionResidualOptions o = options();
    // The check comes before the test for changes, so stored settings that do not pass are refused
    // even when the user touched nothing.
    if (!passes(o.validate())) return;
    // An OK without a change reports success and writes nothing.
    if (changed()) o.storeIn(study());
    acceptSettings();
}

} // namespace vx
