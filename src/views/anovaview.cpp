#include "views/anovaview.h"

#include "analysis/anovatable.h"
#include "frame/appstate.h"
#include "frame/flexgridtext.h"
#include "frame/printlog.h"
#include "mainwindow/frmmain.h"
#include "guibase/printgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace vx {

void DrawANOVA(frmMain& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    // Add to print log writes the table from its title row on.
    RegisterLogView(QStringLiteral("ANOVA"), {true, [] {
                        if (const frmMain* m = frmMain::instance())
                            LogGridView(FlexGridText(*m->grdMain), 1);
                    }});
    const AnovaTable table = ComputeANOVA(*a.CurStudy, a.TheStats());
    FlexGrid& g = *w.grdMain;
    g.setEditable(false);
    copyToGrid(table.grid, g);
    w.ShowGridView(QStringLiteral("ANOVA"));
    if (!table.error.isEmpty()) ErrorBox(table.error);
}

} // namespace vx
