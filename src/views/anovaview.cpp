#include "views/anovaview.h"

#include "analysis/anovatable.h"
#include "frame/appstate.h"
#include "guibase/printgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"

namespace vx {

void DrawANOVA(ViewHost& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    const AnovaTable table = ComputeANOVA(*a.CurStudy, a.TheStats());
    FlexGrid& g = w.viewGrid();
    g.setEditable(false);
    copyToGrid(table.grid, g);
    w.showGridView(AnovaGridView);
    if (!table.error.isEmpty()) ErrorBox(table.error);
}

} // namespace vx
