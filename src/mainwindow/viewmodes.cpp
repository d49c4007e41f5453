// Which view the right-hand pane shows, the toolbar state that goes with it,
// the labelled lines of the chart pane and the print preview, hiding the
// tree, and the design viewer of the selected study.

#include "charts/chartpage.h"
#include "designs/designwindows.h"
#include "frame/appstate.h"
#include "platform/msgbox.h"
#include "frame/printlog.h"
#include "mainwindow/frmmain.h"
#include "platform/bgrcolor.h"
#include "platform/chartpane.h"
#include "platform/flexgrid.h"
#include "platform/keytree.h"
#include "platform/printpreview.h"

#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

namespace vx {

void frmMain::ShowGraphView(const QString& viewKey, int chartTools) {
    AppState& a = app();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8 + 2 * a.settings.MainFontSize);
    paneMain->setCurrentWidget(picMain);
    if (grdPrint) grdPrint->hide();
    picMain->setFont(font);
    picMain->setForeColor(Qt::black);
    picMain->setBackColor(colorFromBgr(a.settings.DataWindow)); // clears the pane
    m_sheetLines.clear();
    m_repaintPage = nullptr;
    m_sheetTextLine = 0;
    a.CurView = viewKey;
    iChartTools = chartTools;
    LastChartTools = chartTools;
    setCommandEnabled(toolButton(QStringLiteral("AddLog")), CanLogView(viewKey));
    setCommandEnabled(toolButton(QStringLiteral("Toggle")), false);
    const bool chartPage = chartTools & 1;
    setCommandEnabled(toolButton(QStringLiteral("EraseLabels")), chartPage);
    setCommandEnabled(toolButton(QStringLiteral("AddLabel")), chartPage);
    setCommandEnabled(mnuFileSaveGraphic, chartPage);
    updatePrintCommands();
    EraseLabels();
    a.CueTopic = viewKey;
}

// The grid and the preview hold no chart page: no chart tools, no Save
// Graphic; LastChartTools remembers the last page shown.
void frmMain::showPageless(const QString& viewKey) {
    AppState& a = app();
    a.CurView = viewKey;
    a.CueTopic = viewKey;
    iChartTools = 0;
    setCommandEnabled(toolButton(QStringLiteral("AddLog")), CanLogView(viewKey));
    setCommandEnabled(toolButton(QStringLiteral("Toggle")), viewKey == u"Data");
    setCommandEnabled(toolButton(QStringLiteral("EraseLabels")), false);
    setCommandEnabled(toolButton(QStringLiteral("AddLabel")), false);
    setCommandEnabled(mnuFileSaveGraphic, false);
    updatePrintCommands();
}

void frmMain::ShowGridView(const QString& viewKey) {
    paneMain->setCurrentWidget(grdMain);
    if (grdPrint) grdPrint->hide();
    // The data view keeps the current cell its layout chose.
    if (viewKey != u"Data" && grdMain->rows() > 0 && grdMain->cols() > 0) grdMain->select(0, 0);
    showPageless(viewKey);
}

void frmMain::showNotice(const QString& text) {
    ShowGraphView({}, 0);
    DrawBigText(text, 1);
    m_repaintPage = [this, text] { showNotice(text); };
}

void frmMain::ShowPrintPreview(const QString& viewKey) {
    paneMain->setCurrentWidget(vP);
    if (grdPrint) grdPrint->hide();
    showPageless(viewKey);
}

void frmMain::DrawLabelValue(const QString& label, const QString& value) {
    QFont font = picMain->font();
    font.setBold(true);
    picMain->setFont(font);
    picMain->printText(label, false);
    font.setBold(false);
    picMain->setFont(font);
    picMain->printText(value, true);
    m_sheetLines << label + value;
}

void frmMain::EraseLabels() {
    // The page's labels go, and with them their controls.
    chartPage().EraseLabels();
}

void frmMain::ToolsFlipTree(bool hide) {
    Guarded(QStringLiteral("ToolsFlipTree"), [&] {
        if (hide) {
            if (sstv1->isHidden()) return;
            sstv1->hide();
        } else {
            if (!sstv1->isHidden()) return;
            sstv1->show();
            layoutFromSplit();
        }
        setCommandEnabled(toolButton(QStringLiteral("TreeNo")), !hide);
        setCommandEnabled(toolButton(QStringLiteral("TreeYes")), hide);
    });
}

void frmMain::ToolsViewDes() {
    Guarded(QStringLiteral("ToolsViewDes"), [&] {
        AppState& a = app();
        if (!IsStudyNode() || !a.CurStudy) return;
        a.DlgStudy = a.CurStudy;
        // A study of the tree belongs to the problem.
        ShowDesignViewer(this, true);
    });
}

} // namespace vx
