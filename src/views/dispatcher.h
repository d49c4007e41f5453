#pragma once
// The analysis dispatcher: what the main window's right pane shows for the
// analysis or report picked under a study in the problem tree, and how the
// analysis's options are edited.
//
// Every analysis view is one row of a table by analysis code (AnalysisType):
// the test that must pass before it is shown, what shows it, the chart view
// it is shown in, and its option dialog. The items of the multi-chart page
// (MultiChartItem codes) and the reports (ReportType) are tables of their
// own. A view joins the dispatcher by adding its row in dispatcher.cpp; a
// code that has no row yet is one whose view the program does not have.
//
// Everything works on CurStudy and CurAnalysis of the application state.

#include <QString>
#include <functional>

namespace vx {

class frmMain;

struct AnalysisView {
    // Whether the analysis can be shown with what the study holds now; TheStats
    // holds the statistics of every response variable of the study. Null:
    // always.
    std::function<bool()> ready;
    // Shows the analysis: adds its charts to the emptied chart page, or
    // shows a view of its own (a grid, a window).
    std::function<void(frmMain&)> display;
    // The chart view the page is shown in afterwards; empty when display
    // shows its own view.
    QString viewKey;
    // Opens the option dialog modally and tells whether the user confirmed
    // it. It may move CurAnalysis to the view to show afterwards. Null: the
    // analysis has no dialog.
    std::function<bool(frmMain&)> edit;
};

struct MultiChartView {
    std::function<bool()> ready;
    // Adds the item's charts to the chart page; the option is the text after
    // the item's "+".
    std::function<void(frmMain&, const QString& option)> draw;
};

// The row of the code; null when the program has no such view.
const AnalysisView* FindAnalysisView(int code);
const MultiChartView* FindMultiChartView(int code);
// Adds or replaces a row (the views' own rows are in dispatcher.cpp; tests
// add views of their own).
void SetAnalysisView(int code, AnalysisView view);
void SetMultiChartView(int code, MultiChartView view);
void SetReportView(int code, std::function<void(frmMain&, int mode)> show);

// Shows (mode 1) or edits (any other mode) the analysis CurAnalysis of
// CurStudy. An analysis that is not ready is edited instead; a confirmed
// dialog shows the analysis again. mode is 1 at every show and 0 once the
// analysis turned out not ready. False when the program has no view for the
// code yet (the codes without an analysis show nothing and count as shown).
bool ShowEditAnalysis(frmMain& w, int& mode);
// Shows the report CurAnalysis of CurStudy; mode 0 edits the multi-chart
// page's list first. False when the program has no view for the report yet.
bool ShowEditReport(frmMain& w, int mode);
// Draws the charts of CurStudy's multi-chart list on one page.
void ShowMultiChart(frmMain& w);

} // namespace vx
