#include "diffscheme.h"

#include <stdexcept>

namespace mkd {

namespace {

bool balancedDifference(const std::vector<int>& a, const std::vector<int>& b) {
    int count[3] = {0, 0, 0};
    for (size_t i = 0; i < a.size(); ++i)
        ++count[((a[i] - b[i]) % 3 + 3) % 3];
    return count[0] == count[1] && count[1] == count[2];
}

// Extends `chosen` from `pool` (each member compatible with every chosen one)
// to `want` columns; candidates keep their counting order.
bool extend(std::vector<std::vector<int>>& chosen, const std::vector<std::vector<int>>& pool,
            size_t want) {
    if (chosen.size() == want) return true;
    const size_t need = want - chosen.size();
    for (size_t i = 0; i + need <= pool.size(); ++i) {
        std::vector<std::vector<int>> next;
        for (size_t j = i + 1; j < pool.size(); ++j)
            if (balancedDifference(pool[i], pool[j])) next.push_back(pool[j]);
        if (next.size() + 1 < need) continue;
        chosen.push_back(pool[i]);
        if (extend(chosen, next, want)) return true;
        chosen.pop_back();
    }
    return false;
}

} // namespace

SymMatrix differenceScheme3(int r) {
    if (r < 3 || r % 3 != 0) throw std::invalid_argument("differenceScheme3 needs a multiple of 3");
    const int third = r / 3;
    // Columns other than 0 start with 0 and hold each symbol r/3 times (their
    // difference with column 0). Rows 1.. may be permuted freely, so column 1
    // is taken in sorted order.
    std::vector<int> col1(r);
    for (int i = 0; i < r; ++i)
        col1[i] = i / third;
    std::vector<std::vector<int>> pool;
    std::vector<int> v(r, 0);
    // Counting through every vector with v[0] = 0, last entry fastest.
    for (;;) {
        int c[3] = {0, 0, 0};
        for (int x : v)
            ++c[x];
        if (c[0] == third && c[1] == third && balancedDifference(v, col1)) pool.push_back(v);
        int pos = r - 1;
        while (pos > 0 && v[pos] == 2)
            v[pos--] = 0;
        if (pos == 0) break;
        ++v[pos];
    }
    std::vector<std::vector<int>> chosen;
    if (!extend(chosen, pool, size_t(r - 2)))
        throw std::runtime_error("no difference scheme of this order over GF(3)");
    SymMatrix d(r, std::vector<int>(r, 0));
    for (int i = 0; i < r; ++i)
        d[i][1] = col1[i];
    for (int j = 0; j < r - 2; ++j)
        for (int i = 0; i < r; ++i)
            d[i][j + 2] = chosen[j][i];
    return d;
}

bool isDifferenceScheme3(const SymMatrix& d) {
    const size_t cols = d.empty() ? 0 : d[0].size();
    for (size_t a = 0; a < cols; ++a)
        for (size_t b = a + 1; b < cols; ++b) {
            std::vector<int> x, y;
            for (const auto& row : d) {
                x.push_back(row[a]);
                y.push_back(row[b]);
            }
            if (!balancedDifference(x, y)) return false;
        }
    return cols > 0;
}

} // namespace mkd
