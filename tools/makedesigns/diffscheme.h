#pragma once
// Difference schemes over GF(3): an r x r matrix in which, for every two
// columns, the differences of their entries take each of 0, 1 and 2 equally
// often (r/3 times). Row and column 0 are all zero. With the runs (i, k),
// i = 0..r-1 and k = 0..2, the columns d[i][j] + k form r three-level columns
// of strength 2 that are orthogonal to every function of i.

#include <vector>

namespace mkd {

using SymMatrix = std::vector<std::vector<int>>; // [row][column], entries 0..2

// Found by an exhaustive search in a fixed order, so the result never varies.
// Throws when none exists (r must be a multiple of 3).
SymMatrix differenceScheme3(int r);

// True when every two columns have balanced differences.
bool isDifferenceScheme3(const SymMatrix& d);

} // namespace mkd
