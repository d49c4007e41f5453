// The analysis and report nodes of the tree go to the analysis dispatcher.
// A view that the program does not have yet says so plainly; its row in the
// dispatcher's table replaces the notice.

#include "views/dispatcher.h"
#include "frame/appstate.h"
#include "mainwindow/frmmain.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"

namespace vx {

void frmMain::showNotice(const QString& text) {
    ShowGraphView({}, 0);
    DrawBigText(text, 1);
    m_repaintPage = [this, text] { showNotice(text); };
}

void frmMain::ShowEditAnalysis(int mode) {
    if (!vx::ShowEditAnalysis(*this, mode))
        showNotice(QStringLiteral("This analysis is not available yet."));
}

void frmMain::ShowEditReport(int mode) {
    if (!vx::ShowEditReport(*this, mode))
        showNotice(QStringLiteral("This report is not available yet."));
}

} // namespace vx
