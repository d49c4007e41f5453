#include "fractions.h"

#include "letters.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace mkd {

namespace {

// Base parts are masks over at most 7 base factors; a table beats the
// library's portable popcount in the search's inner loop.
struct WeightTable {
    unsigned char w[128];
    constexpr WeightTable() : w() {
        for (unsigned i = 0; i < 128; ++i)
            w[i] = static_cast<unsigned char>(std::popcount(i));
    }
};
constexpr WeightTable kWeight;

bool lexLess(const std::vector<int>& a, const std::vector<int>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

struct Search {
    int k = 0;
    int p = 0;
    std::vector<unsigned> candidates;
    std::vector<int> best;
    std::vector<unsigned> bestSet;

    // combos[s] is the product of the base parts of generator set s, sizes[s]
    // the number of generators in it.
    void run(std::vector<unsigned>& chosen, std::vector<unsigned>& combos, std::vector<int>& sizes,
             const std::vector<int>& wlp, size_t start) {
        if (int(chosen.size()) == p) {
            if (best.empty() || lexLess(wlp, best)) {
                best = wlp;
                bestSet = chosen;
            }
            return;
        }
        const size_t need = size_t(p) - chosen.size();
        for (size_t i = start; i + need <= candidates.size(); ++i) {
            const unsigned c = candidates[i];
            // Permuting base factors maps any design onto one whose first
            // (heaviest, then smallest) generator is A, AB, ABC, ... .
            if (chosen.empty() && c != (1u << std::popcount(c)) - 1) continue;
            std::vector<int> next = wlp;
            const size_t m = combos.size();
            for (size_t s = 0; s < m; ++s)
                ++next[kWeight.w[combos[s] ^ c] + sizes[s] + 1];
            if (!best.empty() && lexLess(best, next)) continue;
            for (size_t s = 0; s < m; ++s) {
                combos.push_back(combos[s] ^ c);
                sizes.push_back(sizes[s] + 1);
            }
            chosen.push_back(c);
            run(chosen, combos, sizes, next, i + 1);
            chosen.pop_back();
            combos.resize(m);
            sizes.resize(m);
        }
    }
};

} // namespace

std::vector<int> wordLengthPattern(int k, const std::vector<unsigned>& columns) {
    std::vector<int> wlp(size_t(k) + 2, 0);
    const size_t p = columns.size();
    for (unsigned s = 1; s < (1u << p); ++s) {
        unsigned base = 0;
        for (size_t g = 0; g < p; ++g)
            if (s & (1u << g)) base ^= columns[g];
        ++wlp[std::popcount(base) + std::popcount(s)];
    }
    return wlp;
}

Fraction minimumAberration(int k, int p) {
    const int n = k - p;
    if (n < 2 || n > 7 || p < 1 || (1 << n) < k + 1 || k > kMaxFractionFactors)
        throw std::invalid_argument("no resolution III fraction of that size");
    Search s;
    s.k = k;
    s.p = p;
    for (unsigned c = 1; c < (1u << n); ++c)
        if (std::popcount(c) >= 2) s.candidates.push_back(c);
    std::stable_sort(s.candidates.begin(), s.candidates.end(), [](unsigned a, unsigned b) {
        return std::popcount(a) != std::popcount(b) ? std::popcount(a) > std::popcount(b) : a < b;
    });
    std::vector<unsigned> chosen, combos{0};
    std::vector<int> sizes{0};
    s.run(chosen, combos, sizes, std::vector<int>(size_t(k) + 2, 0), 0);
    if (s.best.empty()) throw std::runtime_error("fraction search found nothing");

    Fraction f;
    f.k = k;
    f.p = p;
    f.runs = 1 << n;
    f.columns = s.bestSet;
    f.wlp = s.best;
    for (int len = 1; len <= k; ++len)
        if (f.wlp[len] > 0) {
            f.resolution = len;
            break;
        }
    for (int g = 0; g < p; ++g) {
        std::string w;
        for (int j = 0; j < n; ++j)
            if (f.columns[g] & (1u << j)) w += letter(j + 1);
        w += letter(n + g + 1);
        f.words.push_back(w);
    }
    return f;
}

} // namespace mkd
