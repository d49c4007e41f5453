#include "views/viewrows.h"

#include "analysis/anom.h"
#include "analysis/effectsplot.h"
#include "analysis/ipo.h"
#include "analysis/marginalmeans.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysis/reporttables.h"
#include "analysis/residuals.h"
#include "analysis/responsesurface.h"
#include "analysis/responseplot.h"
#include "analysis/runchart.h"
#include "analysis/scattergram.h"
#include "analysis/screening.h"
#include "analysis/surfaceoptions.h"
#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmanova.h"
#include "analysisdialogs/frmcalculator.h"
#include "analysisdialogs/frmcontour2.h"
#include "analysisdialogs/frmfxplot.h"
#include "analysisdialogs/frmmchart.h"
#include "analysisdialogs/frmmmp.h"
#include "analysisdialogs/frmmulticon.h"
#include "analysisdialogs/frmpairwise.h"
#include "analysisdialogs/frmregress.h"
#include "analysisdialogs/frmresiduals.h"
#include "analysisdialogs/frmresiduals2.h"
#include "analysisdialogs/frmresponse.h"
#include "analysisdialogs/frmrsm.h"
#include "analysisdialogs/frmrunchart.h"
#include "analysisdialogs/frmscree.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "model/analysiscodes.h"
#include "views/anovaview.h"
#include "views/contourview.h"
#include "views/regressview.h"
#include "views/reportviews.h"

#include <utility>

namespace vx {

DispatcherRows ProgramViewRows() {
    DispatcherRows t;
    t.analyses[AnalysisANOM] = {
        [] { return IsAnalysisReady(AnalysisANOM); },
        [](ViewHost&) { SetupANOM(app().CurStudy->ANOM_sCharts); },
        QStringLiteral("ANOM"),
        {},
        [](ViewHost&) { return frmANOM().showModal(); },
    };
    t.analyses[AnalysisPairwise] = {
        [] { return IsAnalysisReady(AnalysisPairwise); },
        [](ViewHost&) { Pairwise(); },
        QStringLiteral("Pairwise"),
        {},
        [](ViewHost&) { return frmPairwise().showModal(); },
    };
    t.items[MultiChartANOM] = {
        [] { return IsAnalysisReady(AnalysisANOM); },
        [](ViewHost&, const QString& option) { SetupANOM(option); },
    };
    t.items[MultiChartPairwise] = {
        [] { return IsAnalysisReady(AnalysisPairwise); },
        [](ViewHost&, const QString&) { Pairwise(); },
    };
    t.analyses[AnalysisResiduals] = {
        [] { return IsAnalysisReady(AnalysisResiduals); },
        [](ViewHost&) { SetupResiduals1l(app().CurStudy->RESIDUAL_sCharts); },
        QStringLiteral("Residuals"),
        {},
        [](ViewHost&) { return frmResiduals().showModal(); },
    };
    t.analyses[AnalysisRegressionResiduals] = {
        [] { return IsAnalysisReady(AnalysisRegressionResiduals); },
        [](ViewHost&) { SetupResiduals2(app().CurStudy->REGRESS_RES_sCharts); },
        QStringLiteral("Residuals2"),
        {},
        [](ViewHost&) { return frmResiduals2().showModal(); },
    };
    // Each ANOVA-model residual item adds its one chart.
    for (const auto& [item, token] : {std::pair{MultiChartResidualsByRun, "-2"},
                                      std::pair{MultiChartResidualsByFit, "-1"},
                                      std::pair{MultiChartResidualsNormal, "-3"}})
        t.items[item] = {
            [] { return IsAnalysisReady(AnalysisResiduals); },
            [token = QString::fromLatin1(token)](ViewHost&, const QString&) {
                SetupResiduals1l(token);
            },
        };
    t.items[MultiChartRegressionResiduals] = {
        [] { return IsAnalysisReady(AnalysisRegression); },
        [](ViewHost&, const QString& option) { SetupResiduals2(option); },
    };
    t.analyses[AnalysisEffectsPlot] = {
        [] { return IsAnalysisReady(AnalysisEffectsPlot); },
        [](ViewHost&) { SetupFXPlot(app().CurStudy->FXPLOT_sFilter); },
        QStringLiteral("FXPlot"),
        {},
        [](ViewHost&) { return frmFXplot().showModal(); },
    };
    t.items[MultiChartEffects] = {
        [] { return IsAnalysisReady(AnalysisEffectsPlot); },
        [](ViewHost&, const QString& option) { SetupFXPlot(option); },
    };
    t.analyses[AnalysisResponsePlot] = {
        [] { return IsAnalysisReady(AnalysisResponsePlot); },
        [](ViewHost&) { SetupResponsePlot(); },
        QStringLiteral("Response"),
        {},
        [](ViewHost&) { return frmResponse().showModal(); },
    };
    t.items[MultiChartResponse] = {
        [] { return IsAnalysisReady(AnalysisResponsePlot); },
        [](ViewHost&, const QString&) { SetupResponsePlot(); },
    };
    t.analyses[AnalysisMarginalMeans] = {
        [] { return IsAnalysisReady(AnalysisMarginalMeans); },
        [](ViewHost&) {
            SetupMMP(app().CurStudy->MMP_bStdDevChart ? QStringLiteral("X,S") : QStringLiteral("X"));
        },
        QStringLiteral("MMP"),
        {},
        [](ViewHost&) { return frmMMP().showModal(); },
    };
    t.items[MultiChartMeans] = {
        [] { return IsAnalysisReady(AnalysisMarginalMeans); },
        [](ViewHost&, const QString& option) { SetupMMP(option); },
    };
    t.analyses[AnalysisScree] = {
        [] { return IsAnalysisReady(AnalysisScree); },
        [](ViewHost&) { SetupScreePlot(app().CurStudy->ANOVA_sCharts); },
        QStringLiteral("Scree"),
        {},
        [](ViewHost&) { return frmScree().showModal(); },
    };
    // The screening items are drawn when the ANOVA is ready; the Pareto
    // chart is not offered on the page.
    for (const auto& [item, token] : {std::pair{MultiChartScree, "0"},
                                      std::pair{MultiChartEffectsNormal, "1"}})
        t.items[item] = {
            [] { return IsAnalysisReady(AnalysisANOVA); },
            [token = QString::fromLatin1(token)](ViewHost&, const QString&) {
                SetupScreePlot(token);
            },
        };
    t.analyses[AnalysisANOVA] = {
        [] { return IsAnalysisReady(AnalysisANOVA); },
        [](ViewHost& w) { DrawANOVA(w); },
        {},
        AnovaGridView,
        [](ViewHost&) { return frmANOVA().showModal(); },
    };
    t.analyses[AnalysisRegression] = {
        [] { return IsAnalysisReady(AnalysisRegression); },
        [](ViewHost& w) { DrawRegression(w); },
        {},
        RegressionGridView,
        {},
    };
    // The calculator is a window of its own over the fitted equation. Its
    // edit has no dialog: it counts as confirmed, and the window is shown,
    // once the model is ready.
    t.analyses[AnalysisCalculator] = {
        [] { return IsAnalysisReady(AnalysisCalculator); },
        [](ViewHost&) { frmCalculator().showModal(); },
        {},
        {},
        [](ViewHost&) { return IsAnalysisReady(AnalysisCalculator); },
    };
    t.analyses[AnalysisRunChart] = {
        [] { return IsAnalysisReady(AnalysisRunChart); },
        [](ViewHost&) { SetupRunChart(); },
        QStringLiteral("RunChart"),
        {},
        [](ViewHost&) { return frmRunChart().showModal(); },
    };
    t.items[MultiChartRunChart] = {
        [] { return IsAnalysisReady(AnalysisRunChart); },
        [](ViewHost&, const QString&) { SetupRunChart(); },
    };
    // The net needs a model of exactly two free factors.
    t.analyses[AnalysisResponseSurface].ready = [] { return GetRSMFactors() == 1; };
    t.analyses[AnalysisResponseSurface].display = [](ViewHost&) { SetupRSM(); };
    t.analyses[AnalysisResponseSurface].viewKey = QStringLiteral("RSM");
    t.items[MultiChartSurface] = {
        [] { return GetRSMFactors() == 1; },
        [](ViewHost&, const QString&) { SetupRSM(); },
    };
    // Reached by the Admin menu's command alone, and shown whatever the
    // study holds.
    t.analyses[AnalysisScattergram] = {
        {},
        [](ViewHost&) { SetupScattergram(); },
        QStringLiteral("Scattergram"),
        {},
        {},
    };
    t.analyses[AnalysisContour] = {
        [] { return GetRSMFactors() == 1; },
        [](ViewHost&) { ShowContourCharts(app().CurStudy->CONTOUR_KeyValues); },
        QStringLiteral("Contour"),
        {},
        {},
    };
    t.items[MultiChartContour] = {
        [] { return GetRSMFactors() == 1; },
        [](ViewHost&, const QString& option) { ShowContourCharts(option); },
    };
    t.reports[ReportIPO] = {
        [](ViewHost& w, int) {
            chartPage().gphStart();
            SetupIPO();
            // Labels only: the diagram has no points to click.
            w.showChartView(QStringLiteral("IPO"), 1);
        },
        {},
        {},
    };
    t.reports[ReportMultiChart] = {
        [](ViewHost& w, int mode) {
            // The list is chosen first when there is none yet or the user
            // asks to change it.
            if (app().CurStudy->sMultiChart.isEmpty() || mode == 0) {
                if (!frmMChart().showModal()) return;
            } else {
                app().DialogOK = true;
            }
            ShowMultiChart(w);
        },
        {},
        {},
    };
    t.reports[ReportStatistics] = {
        [](ViewHost&, int) { ShowStats(); },
        QStringLiteral("Stats"),
        [](const Problem& p, const Study& s, Statistics& stats) {
            return ComposeStatsReport(p, s, stats);
        },
    };
    t.reports[ReportWorksheet] = {
        [](ViewHost&, int) { ShowWorksheet(); },
        QStringLiteral("Worksheet"),
        [](const Problem& p, const Study& s, Statistics&) { return ComposeWorksheetReport(p, s); },
    };
    // The model is edited from the table, the residual charts, the contour
    // plot and the net alike: the view the user was looking at is shown
    // again, with the new model.
    t.analyses[AnalysisRegression].edit = [](ViewHost&) {
        const QString view = app().CurView;
        const bool ok = frmRegress().showModal();
        int& code = app().CurAnalysis;
        if (view == u"RSM")
            code = AnalysisResponseSurface;
        else if (view == u"Residuals2")
            code = AnalysisRegressionResiduals;
        else if (view == u"Contour")
            code = AnalysisContour;
        return ok;
    };
    // A model of two factors (also one that only a product or a power
    // names) has a contour dialog of its own. The plot's axes are found
    // first: its filters must not split the data by them.
    t.analyses[AnalysisContour].edit = [](ViewHost&) {
        GetRSMFactors();
        if (ModelFactors(*app().CurStudy).size() == 2) return frmContour2().showModal();
        return frmMultiCon().showModal();
    };
    t.analyses[AnalysisResponseSurface].edit = [](ViewHost&) { return frmRSM().showModal(); };
    return t;
}

} // namespace vx
