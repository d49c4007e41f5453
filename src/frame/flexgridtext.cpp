#include "frame/flexgridtext.h"

#include "platform/flexgrid.h"

namespace vx {

int FlexGridText::rowCount() const {
    return m_grid.rows();
}

int FlexGridText::columnCount() const {
    return m_grid.cols();
}

QString FlexGridText::cellText(int row, int column) const {
    return m_grid.text(row, column);
}

bool FlexGridText::isMergedRow(int row) const {
    return m_grid.mergeCells() && m_grid.mergeRow(row);
}

} // namespace vx
