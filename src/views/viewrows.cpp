#include "views/viewrows.h"

#include "analysis/anom.h"
#include "analysis/ipo.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysis/reporttables.h"
#include "analysis/runchart.h"
#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmanova.h"
#include "analysisdialogs/frmmchart.h"
#include "analysisdialogs/frmpairwise.h"
#include "analysisdialogs/frmrunchart.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "model/analysiscodes.h"
#include "views/anovaview.h"
#include "views/reportviews.h"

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
    t.analyses[AnalysisANOVA] = {
        [] { return IsAnalysisReady(AnalysisANOVA); },
        [](ViewHost& w) { DrawANOVA(w); },
        {},
        AnovaGridView,
        [](ViewHost&) { return frmANOVA().showModal(); },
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
    return t;
}

} // namespace vx
