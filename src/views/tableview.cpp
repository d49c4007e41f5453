#include "views/tableview.h"

#include "guibase/printgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "stats/gridtable.h"

namespace vx {

void ShowTableView(ViewHost& w, const GridTable& table, const GridView& view,
                   const QString& error) {
    FlexGrid& g = w.viewGrid();
    g.setEditable(false);
    copyToGrid(table, g);
    w.showGridView(view);
    if (!error.isEmpty()) ErrorBox(error);
}

} // namespace vx
