#include "analysisdialogs/chartlistgrid.h"

#include "platform/flexgrid.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace vx {

namespace {

// Room for seven rows, the most a dialog offers at a glance.
constexpr int VisibleRows = 7;
constexpr int TextWidth = 3900; // twips: the longest chart text in full

} // namespace

FlexGrid* MakeChartListGrid(QWidget* parent, const QString& name, std::function<void()> edited) {
    auto* grid = new FlexGrid(parent);
    grid->setObjectName(name);
    grid->setCols(3);
    // A row to lay the columns out on; the offer replaces it.
    grid->setRows(1);
    grid->setFixedRows(0);
    // The tick column holds the whole box with the cell's margins.
    grid->setColWidth(0, grid->checkBoxColWidth());
    grid->setColAlignment(0, Qt::AlignCenter);
    grid->setColWidth(1, 0);
    grid->setColWidth(2, TextWidth);
    grid->setEditable(true);
    grid->setMinimumHeight(VisibleRows * grid->verticalHeader()->defaultSectionSize() +
                           2 * grid->frameWidth());
    QObject::connect(grid, &FlexGrid::beforeEdit, grid,
                     [](int, int col, bool* cancel) { *cancel = col != 0; });
    QObject::connect(grid, &FlexGrid::afterEdit, grid, [edited = std::move(edited)](int, int col) {
        if (col == 0 && edited) edited();
    });
    return grid;
}

void FillChartListGrid(FlexGrid& grid, const std::vector<ChartListRow>& offered,
                       const std::vector<bool>& ticked) {
    grid.setRows(static_cast<int>(offered.size()));
    for (int r = 0; r < grid.rows(); ++r) {
        const auto i = static_cast<size_t>(r);
        grid.setText(r, 1, offered[i].token);
        grid.setText(r, 2, offered[i].text);
        grid.setCellChecked(CellRange(r, 0), i < ticked.size() && ticked[i] ? CheckState::Checked
                                                                             : CheckState::Unchecked);
    }
    // A chart text names a factor or a key value in full ("Residuals by
    // levels of ..."): the column takes the longest, and the grid asks its
    // dialog for the room, as far as the screen has it (beyond that the
    // grid scrolls).
    grid.widenColToText(2);
    grid.askForColumnsWidth();
    if (grid.rows() > 0) grid.select(0, 0);
}

std::vector<bool> ChartListTicks(const FlexGrid& grid) {
    std::vector<bool> ticks;
    for (int r = 0; r < grid.rows(); ++r)
        ticks.push_back(grid.cellChecked(r, 0) == CheckState::Checked);
    return ticks;
}

} // namespace vx
