/*
 * Hands the main window's analysis and report commands to the dispatcher and, as its ViewHost,
 * puts the charts and grids it asks for on the window. A dispatcher call that returns false ends
 * in a notice to the user. The window is held by reference and so must outlive this object.
 */
#include "mainwindow/analysiscommands.h"

#include "frame/appstate.h"
#include "frame/flexgridtext.h"
#include "frame/printlog.h"
#include "mainwindow/frmmain.h"
#include "model/analysiscodes.h"
#include "platform/flexgrid.h"

namespace vx {

AnalysisCommands::AnalysisCommands(frmMain& window) : m_w(window) {}

void AnalysisCommands::ShowEditAnalysis(int mode) {
    // The vx:: is needed: without it the name would find this member function, which takes one
    // argument.
    if (!vx::ShowEditAnalysis(*this, mode))
        m_w.showNotice(QStringLiteral("This analysis is not available yet."));
}

void AnalysisCommands::ShowEditReport(int mode) {
    if (!vx::ShowEditReport(*this, mode))
        m_w.showNotice(QStringLiteral("This report is not available yet."));
}

void AnalysisCommands::ReportMenu() {
    const int code = app().CurAnalysis;
    const ReportView* report = FindReportView(code);
    if (report && !report->printed.isEmpty()) {
        if (m_w.PrintIt(report->printed)) m_w.ShowPrintPreview(report->printed);
    } else if (code == ReportMultiChart) {
        ShowEditReport(0);
    }
}

void AnalysisCommands::showChartView(const QString& key, int chartTools) {
    m_w.ShowGraphView(key, chartTools);
    m_w.RedrawCharts();
}

FlexGrid& AnalysisCommands::viewGrid() {
    return *m_w.grdMain;
}

void AnalysisCommands::showGridView(const GridView& view) {
    // The log function runs later, so it copies the first row instead of keeping the view, and
    // looks the window up afresh; without a window it logs nothing.
    RegisterLogView(view.name, {true, [first = view.logFirstRow] {
                        if (const frmMain* m = frmMain::instance())
                            LogGridView(FlexGridText(*m->grdMain), first);
                    }});
    m_w.ShowGridView(view.name);
}

} // namespace vx
