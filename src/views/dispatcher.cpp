#include "views/dispatcher.h"

#include "analysis/multichart.h"
#include "analysis/prerequisites.h"
#include "charts/chartpage.h"
#include "frame/appstate.h"
#include "model/analysiscodes.h"
#include "platform/msgbox.h"
#include "platform/texthelpers.h"
#include "platform/vxerror.h"
#include "views/viewrows.h"

namespace vx {

namespace {

// Chart views are shown with the chart tools on: labels, saving, clicks.
constexpr int AnalysisChartTools = 3;

using Tables = DispatcherRows;

Tables& tables() {
    static Tables t = [] {
        // Rows that tests added go with the state they were added for.
        OnAppStateReset([] { tables() = ProgramViewRows(); });
        return ProgramViewRows();
    }();
    return t;
}

template <class Row> const Row* findRow(const std::map<int, Row>& rows, int code) {
    const auto it = rows.find(code);
    return it == rows.end() ? nullptr : &it->second;
}

// Codes that name no analysis: showing or editing them does nothing.
bool showsNothing(int code) {
    return code == 12 || code == AnalysisRankOrder || code == AnalysisNonLinearity || code < 1 ||
           code > AnalysisScattergram;
}

} // namespace

const AnalysisView* FindAnalysisView(int code) {
    return findRow(tables().analyses, code);
}

const MultiChartView* FindMultiChartView(int code) {
    return findRow(tables().items, code);
}

const ReportView* FindReportView(int code) {
    return findRow(tables().reports, code);
}

const GridView* FindGridView(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const auto& [code, row] : tables().analyses)
        if (row.grid.name == name) return &row.grid;
    return nullptr;
}

const ReportView* FindPrintedReport(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (const auto& [code, row] : tables().reports)
        if (row.printed == name && row.compose) return &row;
    return nullptr;
}

void SetAnalysisView(int code, AnalysisView view) {
    tables().analyses[code] = std::move(view);
}

void SetMultiChartView(int code, MultiChartView view) {
    tables().items[code] = std::move(view);
}

void SetReportView(int code, ReportView view) {
    tables().reports[code] = std::move(view);
}

void RemoveAnalysisView(int code) {
    tables().analyses.erase(code);
}

bool ShowEditAnalysis(ViewHost& w, int& mode) {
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
                if (const QString huge = OversizeValueText(*a.CurStudy); !huge.isEmpty()) {
                    ErrorBox(huge);
                    return;
                }
                mode = 1;
                if (!v->ready || v->ready()) {
                    // A row without a display only edits: the program
                    // has no view to show.
                    if (!v->display) {
                        known = false;
                        return;
                    }
                    if (!v->viewKey.isEmpty()) chartPage().gphStart();
                    v->display(w);
                    if (!v->viewKey.isEmpty()) w.showChartView(v->viewKey, AnalysisChartTools);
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

bool ShowEditReport(ViewHost& w, int mode) {
    AppState& a = app();
    const ReportView* r = FindReportView(a.CurAnalysis);
    if (!r || !r->show) return false;
    if (!a.CurStudy) return true;
    // The row is copied: showing may replace it.
    Guarded(QStringLiteral("ShowEditReport"), [&, show = r->show] {
        if (const QString huge = OversizeValueText(*a.CurStudy); !huge.isEmpty()) {
            ErrorBox(huge);
            return;
        }
        show(w, mode);
    });
    return true;
}

void ShowMultiChart(ViewHost& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    Guarded(QStringLiteral("ShowMultiChart"), [&] {
        QString list = a.CurStudy->sMultiChart;
        if (list.isEmpty()) return;
        if (const QString huge = OversizeValueText(*a.CurStudy); !huge.isEmpty()) {
            ErrorBox(huge);
            return;
        }
        chartPage().gphStart();
        while (!list.isEmpty()) {
            const QString item = PopCommaItem(list);
            const auto parts = ParseMultiChartEntry(item);
            if (!parts)
                throw VxError(ErrInvalidCall,
                              QStringLiteral("The multi-chart item \"%1\" has no \"+\"").arg(item));
            const MultiChartView* v = FindMultiChartView(parts->code);
            if (!v) continue;
            ComputeStudyStats();
            if (v->ready && !v->ready()) continue;
            v->draw(w, parts->option);
        }
        w.showChartView(QStringLiteral("MultiChart"), AnalysisChartTools);
    });
}

} // namespace vx
