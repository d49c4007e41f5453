#pragma once
// The analysis dispatcher: what the main window's right pane shows for the
// analysis or report picked under a study in the problem tree, and how the
// analysis's options are edited.
//
// Every analysis view is one row of a table by analysis code (AnalysisType):
// the test that must pass before it is shown, what shows it, the chart view
// it is shown in, how printing and the print log take it, and its option
// dialog. The items of the multi-chart page (MultiChartItem codes) and the
// reports (ReportType) are tables of their own. A view joins the dispatcher
// by adding its row in viewrows.cpp; a code that has no row yet is one
// whose view the program does not have.
//
// Everything works on CurStudy and CurAnalysis of the application state.

#include <QString>
#include <functional>

namespace vx {

class FlexGrid;
class Problem;
class Statistics;
class Study;
struct PrintedReport;

// A view that shows itself in the main window's grid: its name (CurView, as
// printing and the print log know it) and the first row that "Add to print
// log" writes (the rows above it are headings). It prints as the grid under
// the problem's and the study's names.
struct GridView {
    QString name;
    int logFirstRow = 0;
};

// What the views need of the main window. The main window implements it (its
// analysis commands); tests may implement it too.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Shows the chart page as the chart view `key` with the chart tools
    // (ChartTools bits) and draws it.
    virtual void showChartView(const QString& key, int chartTools) = 0;
    // The grid that a grid view fills before it shows itself.
    virtual FlexGrid& viewGrid() = 0;
    // Shows viewGrid() as the view, printed and logged as it says.
    virtual void showGridView(const GridView& view) = 0;
};

struct AnalysisView {
    // Whether the analysis can be shown with what the study holds now; TheStats
    // holds the statistics of every response variable of the study. Null:
    // always.
    std::function<bool()> ready;
    // Shows the analysis: adds its charts to the emptied chart page, or
    // shows a view of its own (a grid view).
    std::function<void(ViewHost&)> display;
    // The chart view the page is shown in afterwards; empty when display
    // shows its own view.
    QString viewKey;
    // The grid view display shows, if it shows one.
    GridView grid;
    // Opens the option dialog modally and tells whether the user confirmed
    // it. It may move CurAnalysis to the view to show afterwards. Null: the
    // analysis has no dialog.
    std::function<bool(ViewHost&)> edit;
};

struct MultiChartView {
    std::function<bool()> ready;
    // Adds the item's charts to the chart page; the option is the text after
    // the item's "+".
    std::function<void(ViewHost&, const QString& option)> draw;
};

struct ReportView {
    // Shows the report (mode 1), or edits what it shows (mode 0). Null: the
    // report is only printed.
    std::function<void(ViewHost&, int mode)> show;
    // A printed report: the name of its print preview (CurView) and its
    // composition. Empty and null for a report that is not printed.
    QString printed;
    std::function<PrintedReport(const Problem&, const Study&, Statistics&)> compose;
};

// The row of the code; null when the program has no such view.
const AnalysisView* FindAnalysisView(int code);
const MultiChartView* FindMultiChartView(int code);
const ReportView* FindReportView(int code);
// The analysis row that shows itself as the grid view of that name, and the
// report printed under that name; null when none does.
const GridView* FindGridView(const QString& name);
const ReportView* FindPrintedReport(const QString& name);
// Adds or replaces a row (the views' own rows are in viewrows.cpp; tests
// add views of their own). A reset of the application state puts the
// program's own rows back.
void SetAnalysisView(int code, AnalysisView view);
void SetMultiChartView(int code, MultiChartView view);
void SetReportView(int code, ReportView view);
// Takes the analysis row away, as for a view the program does not have.
void RemoveAnalysisView(int code);

// Shows (mode 1) or edits (any other mode) the analysis CurAnalysis of
// CurStudy. An analysis that is not ready is edited instead; a confirmed
// dialog shows the analysis again. mode is 1 at every show and 0 once the
// analysis turned out not ready. False when the program has no view for the
// code yet (the codes without an analysis show nothing and count as shown).
bool ShowEditAnalysis(ViewHost& w, int& mode);
// Shows the report CurAnalysis of CurStudy; mode 0 edits the multi-chart
// page's list first. False when the program has no view for the report yet.
bool ShowEditReport(ViewHost& w, int mode);
// Draws the charts of CurStudy's multi-chart list on one page.
void ShowMultiChart(ViewHost& w);

} // namespace vx
