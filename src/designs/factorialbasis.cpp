#include "designs/factorialbasis.h"

#include "designs/designsdb.h"
#include "platform/numtext.h"
#include "platform/texthelpers.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vx::factorial {

namespace {

// Levels as bit patterns (level i is i - 1 in binary, its most significant
// bit first): one contrast for each non-empty set of bits, the product of
// those bits' columns, each -1 where its bit is 0 and +1 where it is 1. The
// single bits come first, the most significant first, then their products.
std::vector<std::vector<int>> bitContrasts(int bits) {
    const int n = 1 << bits;
    std::vector<int> sets;
    for (int s = 1; s < n; ++s)
        sets.push_back(s);
    std::stable_sort(sets.begin(), sets.end(), [](int a, int b) {
        return __builtin_popcount(unsigned(a)) < __builtin_popcount(unsigned(b));
    });
    std::vector<std::vector<int>> out;
    for (int s : sets) {
        std::vector<int> c;
        for (int level = 0; level < n; ++level) {
            int v = 1;
            for (int b = 0; b < bits; ++b)
                if (s & (1 << b)) v *= (level >> (bits - 1 - b)) & 1 ? 1 : -1;
            c.push_back(v);
        }
        out.push_back(c);
    }
    return out;
}

// Contrast k compares level k + 1 with the levels before it.
std::vector<std::vector<int>> helmert(int n) {
    std::vector<std::vector<int>> out;
    for (int k = 1; k < n; ++k) {
        std::vector<int> c(size_t(n), 0);
        for (int l = 0; l < k; ++l)
            c[size_t(l)] = -1;
        c[size_t(k)] = k;
        out.push_back(c);
    }
    return out;
}

// Six levels as a two-level half (levels 1-3 against 4-6) crossed with the
// three places within a half (linear and quadratic), and their products.
std::vector<std::vector<int>> twoByThree() {
    const int half[6] = {-1, -1, -1, 1, 1, 1};
    const int lin[3] = {-1, 0, 1}, quad[3] = {1, -2, 1};
    std::vector<int> h(half, half + 6), l, q, hl, hq;
    for (int i = 0; i < 6; ++i) {
        l.push_back(lin[i % 3]);
        q.push_back(quad[i % 3]);
        hl.push_back(half[i] * lin[i % 3]);
        hq.push_back(half[i] * quad[i % 3]);
    }
    return {h, l, q, hl, hq};
}

} // namespace

std::vector<float> polynomialCoefficients(const OrthoConRow& row, int n) {
    QString list = row.ConList;
    std::vector<float> c;
    for (int v = 0; v < n; ++v)
        c.push_back(static_cast<float>(num::leadingNumber(PopCommaItem(list))));
    return c;
}

double polynomialLargest(const std::vector<OrthoConRow>& rows, int n) {
    double m = 0.0;
    for (const OrthoConRow& row : rows)
        for (float v : polynomialCoefficients(row, n))
            m = std::max(m, double(std::fabs(v)));
    return m;
}

std::vector<std::vector<int>> compactContrasts(int n) {
    switch (n) {
    case 2:
        return {{-1, 1}};
    case 3:
        return {{-1, 0, 1}, {1, -2, 1}};
    case 4:
        return bitContrasts(2);
    case 6:
        return twoByThree();
    case 8:
        return bitContrasts(3);
    default:
        return helmert(n);
    }
}

int compactLargest(int n) {
    int m = 0;
    for (const auto& c : compactContrasts(n))
        for (int v : c)
            m = std::max(m, std::abs(v));
    return m;
}

std::optional<std::vector<bool>> compactFactors(const std::vector<int>& levels,
                                                const std::vector<double>& polynomialLargest) {
    std::vector<bool> compact(levels.size(), false);
    const auto product = [&] {
        double p = 1.0;
        for (size_t i = 0; i < levels.size(); ++i)
            p *= compact[i] ? double(compactLargest(levels[i])) : polynomialLargest[i];
        return p;
    };
    // Level counts by decreasing polynomial coefficient; a count's factors
    // change together, so factors of one level count share one basis.
    std::map<int, double> byCount;
    for (size_t i = 0; i < levels.size(); ++i)
        byCount[levels[i]] = polynomialLargest[i];
    std::vector<std::pair<double, int>> order;
    for (const auto& [n, largest] : byCount)
        if (compactLargest(n) < largest) order.push_back({largest, n});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    for (size_t step = 0;; ++step) {
        if (product() <= LargestStoredWhole) return compact;
        if (step == order.size()) return std::nullopt;
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i] == order[step].second) compact[i] = true;
    }
}

} // namespace vx::factorial
