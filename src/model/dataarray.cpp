#include "model/dataarray.h"

#include "platform/specialvalues.h"
#include "platform/vxerror.h"

#include <algorithm>

namespace vx {

void DataArray::dimension(int nRV, int nRuns, int nReps) {
    m_nRV = std::max(nRV, 0);
    m_nRuns = std::max(nRuns, 0);
    m_nReps = std::max(nReps, 0);
    m_cells.assign(std::size_t(m_nRV + 1) * (m_nRuns + 1) * (m_nReps + 1), DataCell{});
    m_exists = true;
    for (int k = 0; k <= m_nReps; ++k)
        for (int i = 0; i <= m_nRuns; ++i) {
            DataCell* row = &m_cells[offset(0, i, k)];
            for (int r = 0; r <= m_nRV; ++r) {
                row[r].seq = static_cast<int16_t>(i);
                row[r].value = MissingValue;
            }
        }
}

void DataArray::resizeReps(int nReps) {
    // Replication is the slowest index, so the kept cells stay where they are.
    m_nReps = std::max(nReps, 0);
    m_cells.resize(std::size_t(m_nRV + 1) * (m_nRuns + 1) * (m_nReps + 1), DataCell{});
    m_exists = true;
}

void DataArray::discard() {
    m_exists = false;
    m_nRV = m_nRuns = m_nReps = 0;
    m_cells.clear();
    m_cells.shrink_to_fit();
}

bool DataArray::contains(int r, int i, int k) const {
    return m_exists && r >= 0 && r <= m_nRV && i >= 0 && i <= m_nRuns && k >= 0 && k <= m_nReps;
}

std::size_t DataArray::offset(int r, int i, int k) const {
    return (std::size_t(k) * (m_nRuns + 1) + i) * (m_nRV + 1) + r;
}

DataCell& DataArray::cell(int r, int i, int k) {
    if (!contains(r, i, k)) throw VxError::subscript();
    return m_cells[offset(r, i, k)];
}

const DataCell& DataArray::cell(int r, int i, int k) const {
    if (!contains(r, i, k)) throw VxError::subscript();
    return m_cells[offset(r, i, k)];
}

} // namespace vx
