// Commands whose windows and views are built later. Each says plainly that
// its view is not there yet, or does nothing where nothing can be lost; the
// part of the window that brings the real command replaces its entry here.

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

void frmMain::ShowEditAnalysis(int) {
    showNotice(QStringLiteral("This analysis is not available yet."));
}

void frmMain::ShowEditReport(int) {
    showNotice(QStringLiteral("This report is not available yet."));
}

} // namespace vx
