// The main window's data view: the data grid, the Edit menu's data
// commands, gauge readings and the collection window. The logic lives in
// DataGrid; the window gives it grdMain and its commands.

#include "frame/appstate.h"
#include "frame/flexgridtext.h"
#include "frame/formhelpers.h"
#include "frame/printlog.h"
#include "mainwindow/datagrid.h"
#include "mainwindow/frmcollect.h"
#include "mainwindow/frmmain.h"
#include "platform/flexgrid.h"

#include <QAction>
#include <QMenu>

namespace vx {

void frmMain::wireDataCommands() {
    dataGrid = new DataGrid(grdMain, this);
    connect(grdMain, &FlexGrid::gridFocusIn, this, [this] { bGridFocus = true; });
    connect(grdMain, &FlexGrid::gridFocusOut, this, [this] { bGridFocus = false; });

    wireCommand(mnuEditCopy, QStringLiteral("mnuEditCopy"), [this] { dataGrid->EditCopy(); });
    wireCommand(mnuEditPaste, QStringLiteral("mnuEditPaste"), [this] { dataGrid->EditPaste(); });
    wireCommand(mnuEditPasteToC, QStringLiteral("mnuEditPasteToC"),
                [this] { dataGrid->EditPasteToCursor(); });
    wireCommand(mnuEditClear, QStringLiteral("mnuEditClear"), [this] { dataGrid->EditClear(); });
    wireCommand(mnuEditExtrapolate, QStringLiteral("mnuEditExtrapolate"),
                [this] { dataGrid->EditExtrapolate(); });
    wireCommand(mnuEditWipe, QStringLiteral("mnuEditWipe"), [this] { dataGrid->EditWipe(); });
    // Opening the menu offers the data commands only in the data view; Paste
    // to cursor stays as it is and does nothing elsewhere.
    connect(mnuEdit, &QMenu::aboutToShow, this, [this] {
        const bool data = DataGrid::dataViewShown();
        for (QAction* a : {mnuEditCopy, mnuEditPaste, mnuEditClear, mnuEditExtrapolate, mnuEditWipe})
            setCommandEnabled(a, data);
    });
    const QString toggle = QStringLiteral("Toggle");
    wireCommand(toolButton(toggle), QStringLiteral("tbrMain"),
                [this, toggle] { ToolbarClick(toggle); });
    setCommandEnabled(toolButton(toggle), false);

    // Add to print log: the data grid from its first row to its last with data.
    const auto logData = [] {
        if (const frmMain* m = frmMain::instance()) LogGridView(FlexGridText(*m->grdMain), 0);
    };
    RegisterLogView(QStringLiteral("Data"), {true, logData});
}

void frmMain::FixUpDataGrid() {
    dataGrid->FixUpDataGrid();
}

void frmMain::LoadDataGrid() {
    dataGrid->LoadDataGrid();
}

void frmMain::UnLoadDataGrid() {
    if (dataGrid) dataGrid->UnLoadDataGrid();
}

void frmMain::HighlightGridEntry(int run, int rep, bool highlight) {
    dataGrid->HighlightGridEntry(run, rep, highlight);
}

void frmMain::ToolsToggle() {
    dataGrid->FactorColumnsShown = bShowTreatments;
    dataGrid->ToolsToggle();
    bShowTreatments = dataGrid->FactorColumnsShown;
}

void frmMain::ShowCollect() {
    frmCollect collect(dataGrid, this);
    CentreForm(&collect, this);
    collect.exec();
}

void frmMain::kvd_dataready(const QString& sline) {
    dataGrid->gaugeReading(sline);
}

} // namespace vx
