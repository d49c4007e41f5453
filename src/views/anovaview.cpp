#include "views/anovaview.h"

#include "analysis/anovatable.h"
#include "frame/appstate.h"
#include "views/tableview.h"

namespace vx {

void DrawANOVA(ViewHost& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    const AnovaTable table = ComputeANOVA(*a.CurStudy, a.TheStats());
    ShowTableView(w, table.grid, AnovaGridView, table.error);
}

} // namespace vx
