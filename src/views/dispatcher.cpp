#include "views/dispatcher.h"

#include "analysis/anom.h"
#include "views/anovaview.h"
#include "analysis/pairwise.h"
#include "analysis/prerequisites.h"
#include "analysisdialogs/frmanom.h"
#include "analysisdialogs/frmanova.h"
#include "analysisdialogs/frmpairwise.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "mainwindow/frmmain.h"
#include "model/analysiscodes.h"
#include "platform/msgbox.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"

#include <map>

namespace vx {

namespace {

// Chart views are shown with the chart tools on: labels, saving, clicks.
constexpr int AnalysisChartTools = 3;

struct Tables {
    std::map<int, AnalysisView> analyses;
    std::map<int, MultiChartView> items;
    std::map<int, std::function<void(frmMain&, int)>> reports;
};

Tables& tables() {
    static Tables t = [] {
        Tables t;
        t.analyses[AnalysisANOM] = {
            [] { return IsAnalysisReady(AnalysisANOM); },
            [](frmMain&) { SetupANOM(app().CurStudy->ANOM_sCharts); },
            QStringLiteral("ANOM"),
            [](frmMain&) { return frmANOM().showModal(); },
        };
        t.analyses[AnalysisPairwise] = {
            [] { return IsAnalysisReady(AnalysisPairwise); },
            [](frmMain&) { Pairwise(); },
            QStringLiteral("Pairwise"),
            [](frmMain&) { return frmPairwise().showModal(); },
        };
        t.items[MultiChartANOM] = {
            [] { return IsAnalysisReady(AnalysisANOM); },
            [](frmMain&, const QString& option) { SetupANOM(option); },
        };
        t.items[MultiChartPairwise] = {
            [] { return IsAnalysisReady(AnalysisPairwise); },
            [](frmMain&, const QString&) { Pairwise(); },
        };
        t.analyses[AnalysisANOVA] = {
            [] { return IsAnalysisReady(AnalysisANOVA); },
            [](frmMain& w) { DrawANOVA(w); },
            {},
            [](frmMain&) { return frmANOVA().showModal(); },
        };
        return t;
    }();
    return t;
}

// Codes that name no analysis: showing or editing them does nothing.
bool showsNothing(int code) {
    return code == 12 || code == AnalysisRankOrder || code == AnalysisNonLinearity || code < 1 ||
           code > AnalysisScattergram;
}

} // namespace

const AnalysisView* FindAnalysisView(int code) {
    const auto& t = tables().analyses;
    const auto it = t.find(code);
    return it == t.end() ? nullptr : &it->second;
}

const MultiChartView* FindMultiChartView(int code) {
    const auto& t = tables().items;
    const auto it = t.find(code);
    return it == t.end() ? nullptr : &it->second;
}

void SetAnalysisView(int code, AnalysisView view) {
    tables().analyses[code] = std::move(view);
}

void SetMultiChartView(int code, MultiChartView view) {
    tables().items[code] = std::move(view);
}

void SetReportView(int code, std::function<void(frmMain&, int)> show) {
    tables().reports[code] = std::move(show);
}

bool ShowEditAnalysis(frmMain& w, int& mode) {
    AppState& a = app();
    if (showsNothing(a.CurAnalysis)) return true;
    if (!FindAnalysisView(a.CurAnalysis)) return false;
    if (!a.CurStudy) return true;
    bool known = true;
    Guarded(QStringLiteral("ShowEditAnalysis"), [&] {
        a.DialogOK = false;
        bool show = mode == 1;
        for (;;) {
            // The edit dialog may have moved the analysis (the regression's
            // dialog goes back to the view that was showing).
            const AnalysisView* v = FindAnalysisView(a.CurAnalysis);
            if (!v) {
                known = showsNothing(a.CurAnalysis);
                return;
            }
            if (show) {
                ComputeStudyStats();
                mode = 1;
                if (!v->ready || v->ready()) {
                    if (!v->viewKey.isEmpty()) chartPage().gphStart();
                    v->display(w);
                    if (!v->viewKey.isEmpty()) {
                        w.ShowGraphView(v->viewKey, AnalysisChartTools);
                        w.RedrawCharts();
                    }
                    return;
                }
                // Not ready: the options are edited instead.
                mode = 0;
            }
            ComputeStudyStats();
            const QString reason = GetAnalysisError(a.CurAnalysis);
            if (!reason.isEmpty()) {
                ErrorBox(reason);
                return;
            }
            if (!v->edit) return;
            a.DialogOK = false;
            if (!v->edit(w)) return;
            show = true;
        }
    });
    return known;
}

bool ShowEditReport(frmMain& w, int mode) {
    AppState& a = app();
    const auto& t = tables().reports;
    const auto it = t.find(a.CurAnalysis);
    if (it == t.end()) return false;
    if (!a.CurStudy) return true;
    Guarded(QStringLiteral("ShowEditReport"), [&] { it->second(w, mode); });
    return true;
}

void ShowMultiChart(frmMain& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    Guarded(QStringLiteral("ShowMultiChart"), [&] {
        QString list = a.CurStudy->sMultiChart;
        if (list.isEmpty()) return;
        chartPage().gphStart();
        while (!list.isEmpty()) {
            const QString item = PopCommaItem(list);
            const qsizetype plus = item.indexOf(u'+');
            if (plus < 0)
                throw VxError(ErrInvalidCall,
                              QStringLiteral("The multi-chart item \"%1\" has no \"+\"").arg(item));
            const int code = int(num::leadingNumber(item.left(plus)));
            const MultiChartView* v = FindMultiChartView(code);
            if (!v) continue;
            ComputeStudyStats();
            if (v->ready && !v->ready()) continue;
            v->draw(w, item.mid(plus + 1));
        }
        w.ShowGraphView(QStringLiteral("MultiChart"), AnalysisChartTools);
        w.RedrawCharts();
    });
}

} // namespace vx
