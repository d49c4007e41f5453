#pragma once
// The main window's analysis and report commands: the analysis and report
// nodes of the problem tree go to the analysis dispatcher, which reaches the
// window through this class. The commands of the analysis views to come
// belong here, not in frmMain.

#include "views/dispatcher.h"

namespace vx {

class frmMain;

class AnalysisCommands : public ViewHost {
public:
    explicit AnalysisCommands(frmMain& window);

    // Shows (mode 1) or edits (mode 0) the analysis CurAnalysis of CurStudy;
    // a view the program does not have yet says so in the pane.
    void ShowEditAnalysis(int mode);
    // Shows the report CurAnalysis of CurStudy (mode 1) or edits what it
    // shows (mode 0), likewise.
    void ShowEditReport(int mode);
    // The report node's right-click: a printed report goes to the print
    // preview; the multi-chart page's list is edited.
    void ReportMenu();

    void showChartView(const QString& key, int chartTools) override;
    FlexGrid& viewGrid() override;
    // Add to print log then writes the grid's rows from the view's first
    // logged row, under the study's name.
    void showGridView(const GridView& view) override;

private:
    frmMain& m_w;
};

} // namespace vx
