#include "views/regressview.h"

#include "analysis/regresstable.h"
#include "frame/appstate.h"
#include "views/tableview.h"

namespace vx {

void DrawRegression(ViewHost& w) {
    AppState& a = app();
    if (!a.CurStudy) return;
    const RegressTable table = ComputeRegressionTable(*a.CurStudy, a.TheStats());
    ShowTableView(w, table.grid, RegressionGridView, table.error);
}

} // namespace vx
