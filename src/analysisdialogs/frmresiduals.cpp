/*
 * Lets the user pick the response and the charts for the residuals of an ANOVA model. The
 * constructor fills the grid from m_offered and the stored choice, options() reads the controls
 * back, and OK hands the result to the base dialog.
 */
#include "analysisdialogs/frmresiduals.h"

#include "analysisdialogs/chartlistgrid.h"
#include "frame/language.h"
#include "model/analysiscodes.h"
#include "model/study.h"
#include "platform/flexgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vx {

namespace {

constexpr int HelpTopic = 121;

} // namespace

frmResiduals::frmResiduals(QWidget* parent)
    : AnalysisDialog(QStringLiteral("frmResiduals"), HelpTopic, AnalysisResiduals, true, parent) {
    setWindowTitle(QStringLiteral("Residuals Analysis"));
    // This window's catalogue rows name the description label so.
    lblDescription->setObjectName(QStringLiteral("lblDesc"));
    lbl4 = new QLabel(QStringLiteral("Select up to 6 charts"), this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    grd1 = MakeChartListGrid(this, QStringLiteral("grd1"), [this] { markChanged(); });
    lbl4->setBuddy(grd1);
    body()->addWidget(lbl4);
    body()->addWidget(grd1);
    setMinimumWidth(380);

    // The load sequence.
    const Study& s = study();
    const ResidualOptions stored = ResidualOptions::from(s);
    loadHeading("REScap", "Residuals analysis:", stored.rvKey);
    // Kept for the dialog's lifetime, because options() needs the very list the grid was filled
    // from.
    m_offered = ResidualChartsOffered(s);
    FillChartListGrid(*grd1, m_offered, ResidualChartsTicked(m_offered, stored.charts, true));
    endLoad();
}

ResidualOptions frmResiduals::options() const {
    ResidualOptions o;
    o.rvKey = cmbRV->currentText().isEmpty() ? QString() : chosenRVKey();
    // The ticks carry no chart identity of their own; paired with m_offered they become the chosen
    // charts.
    o.charts = ResidualChartList(m_offered, ChartListTicks(*grd1));
    return o;
}

void frmResiduals::cmdOK_Click() {
    acceptOptions(options());
}

} // namespace vx
