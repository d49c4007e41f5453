#pragma once
// The cells of a study's data: one per response column r, run i and
// replication k. Each index runs from 0 to its count; position 0 exists but
// holds nothing of meaning. Accessing a cell outside that range, or any cell
// before the array is dimensioned, raises "Subscript out of range".

#include <cstdint>
#include <vector>

namespace vx {

enum DataCellFlags : uint8_t { DataExcluded = 1, DataExtrapolated = 2, DataRanked = 4 };

// One cell of the data array.
struct DataCell {
    uint8_t flags = 0;
    int16_t seq = 0;    // with response column 1: the run carried out at this position
    float value = 0.0f; // MissingValue when not measured
};

class DataArray {
public:
    bool exists() const { return m_exists; }
    int rvCount() const { return m_nRV; }
    int runCount() const { return m_nRuns; }
    int repCount() const { return m_nReps; }

    // Allocates nRV x nRuns x nReps cells, each with flags 0, seq = its run
    // index and the missing value. Earlier contents are lost. Negative counts
    // count as 0.
    void dimension(int nRV, int nRuns, int nReps);
    // Changes the number of replications, keeping the cells of those that
    // remain; cells of new replications are all zero.
    void resizeReps(int nReps);
    void discard();

    DataCell& cell(int r, int i, int k);
    const DataCell& cell(int r, int i, int k) const;
    bool contains(int r, int i, int k) const;
    // The cells of run i in replication k, response columns 0 to rvCount()
    // side by side; raises as cell(0, i, k) would.
    DataCell* row(int i, int k) { return &cell(0, i, k); }
    const DataCell* row(int i, int k) const { return &cell(0, i, k); }

private:
    std::size_t offset(int r, int i, int k) const;

    bool m_exists = false;
    int m_nRV = 0, m_nRuns = 0, m_nReps = 0;
    std::vector<DataCell> m_cells; // replication slowest, response column fastest
};

} // namespace vx
