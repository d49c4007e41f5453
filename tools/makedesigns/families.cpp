#include "families.h"

#include "diffscheme.h"
#include "exact.h"
#include "fields.h"
#include "hadamard.h"
#include "letters.h"
#include "orthopoly.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <stdexcept>

namespace mkd {

namespace {

constexpr Milli kOne = 1000;

// ---- columns and tables ----------------------------------------------------

BaseColumn pmColumn(const std::string& name, const std::vector<int>& pm) {
    BaseColumn c{name, {}, {}};
    for (int v : pm)
        c.entries.push_back(v * kOne);
    return c;
}

// The linear and quadratic contrasts of a three-level column of symbols 0..2.
BaseColumn linearColumn(const std::string& name, const std::vector<int>& symbols) {
    BaseColumn c{name, {}, {}};
    for (int s : symbols)
        c.entries.push_back((s - 1) * kOne);
    return c;
}

BaseColumn quadraticColumn(const std::string& name, const std::vector<int>& symbols) {
    static constexpr Milli q[3] = {kOne, -2 * kOne, kOne};
    BaseColumn c{name, {}, {}};
    for (int s : symbols)
        c.entries.push_back(q[s]);
    return c;
}

BaseColumn productColumn(const std::string& name, const BaseColumn& a, const BaseColumn& b) {
    BaseColumn c{name, {}, {}};
    for (size_t r = 0; r < a.entries.size(); ++r) {
        const Milli p = a.entries[r] * b.entries[r];
        if (p % kOne != 0) throw std::logic_error("product column is not exact");
        c.entries.push_back(p / kOne);
    }
    return c;
}

std::vector<int> columnOf(const std::vector<std::vector<int>>& m, size_t col) {
    std::vector<int> v;
    for (const auto& row : m)
        v.push_back(row[col]);
    return v;
}

// Every word of 2 to maxLen single-letter columns whose run-by-run product
// equals a row (or its negative) becomes an alias of that row; the row's own
// name is not listed as its alias.
void addProductAliases(BaseTable& t, int maxLen) {
    std::vector<const BaseColumn*> single;
    for (const auto& row : t.rows)
        if (row.name.size() == 1) single.push_back(&row);
    std::sort(single.begin(), single.end(), [](const BaseColumn* a, const BaseColumn* b) {
        return letterPosition(a->name[0]) < letterPosition(b->name[0]);
    });
    using Key = std::vector<__int128>;
    for (int len = 2; len <= maxLen; ++len) {
        __int128 scale = 1;
        for (int i = 1; i < len; ++i)
            scale *= kOne;
        std::map<Key, std::vector<std::string>> products;
        std::vector<size_t> idx(static_cast<size_t>(len));
        for (int i = 0; i < len; ++i)
            idx[size_t(i)] = size_t(i);
        while (!single.empty() && idx.back() < single.size()) {
            Key key(size_t(t.runs()), 1);
            std::string word;
            for (size_t i : idx) {
                word += single[i]->name;
                for (size_t r = 0; r < key.size(); ++r)
                    key[r] *= single[i]->entries[r];
            }
            products[key].push_back(word);
            // Next combination in counting order.
            int pos = len - 1;
            while (pos >= 0 && idx[size_t(pos)] == single.size() - size_t(len - pos))
                --pos;
            if (pos < 0) break;
            ++idx[size_t(pos)];
            for (int i = pos + 1; i < len; ++i)
                idx[size_t(i)] = idx[size_t(i - 1)] + 1;
        }
        for (auto& row : t.rows) {
            Key plus, minus;
            for (Milli e : row.entries) {
                plus.push_back(__int128(e) * scale);
                minus.push_back(-__int128(e) * scale);
            }
            for (const auto& [key, sign] :
                 {std::pair{plus, std::string()}, std::pair{minus, std::string("-")}}) {
                const auto it = products.find(key);
                if (it == products.end()) continue;
                for (const auto& w : it->second)
                    if (w != row.name) row.aliases.push_back(sign + w);
            }
        }
    }
}

BaseTable& pushTable(Catalogue& cat, BaseTable t) {
    finaliseRowOrder(t);
    cat.tables.push_back(std::move(t));
    return cat.tables.back();
}

// ---- two-level arrays as points of a projective space over GF(2) -----------

// The base factors' letters in a point (bit j is base factor j + 1).
std::string wordOf(unsigned mask) {
    std::string w;
    for (int j = 0; j < 32; ++j)
        if (mask & (1u << j)) w += letter(j + 1);
    return w;
}

// Run r of 2^n: base factor j is +1 when bit (n - 1 - j) of r is set, so the
// first base factor changes slowest. A point's column is the product of its
// base factors.
std::vector<int> regularColumn(int n, unsigned mask) {
    std::vector<int> v;
    for (int r = 0; r < (1 << n); ++r) {
        int x = 1;
        for (int j = 0; j < n; ++j)
            if ((mask & (1u << j)) && !(r & (1 << (n - 1 - j)))) x = -x;
        v.push_back(x);
    }
    return v;
}

// The order in which factors take the points of an array: odd weights before
// even ones (the odd-weight points hold the largest resolution IV set), then
// by weight, then by word.
std::vector<unsigned> orderedPoints(int n, const std::vector<unsigned>& exclude = {}) {
    std::vector<unsigned> pts;
    for (unsigned m = 1; m < (1u << n); ++m)
        if (std::find(exclude.begin(), exclude.end(), m) == exclude.end()) pts.push_back(m);
    std::sort(pts.begin(), pts.end(), [](unsigned a, unsigned b) {
        const int wa = std::popcount(a), wb = std::popcount(b);
        if ((wa % 2) != (wb % 2)) return wa % 2 == 1;
        if (wa != wb) return wa < wb;
        return wordOf(a) < wordOf(b);
    });
    return pts;
}

// The first `count` pairwise disjoint lines {a, b, a^b} found in counting
// order, by a depth-first search.
using Line = std::array<unsigned, 3>;

bool extendSpread(int n, size_t count, std::vector<Line>& chosen, unsigned used, unsigned from) {
    if (chosen.size() == count) return true;
    for (unsigned a = from; a < (1u << n); ++a) {
        if (used & (1u << a)) continue;
        for (unsigned b = a + 1; b < (1u << n); ++b) {
            const unsigned c = a ^ b;
            if (c < b || (used & (1u << b)) || (used & (1u << c))) continue;
            chosen.push_back({a, b, c});
            if (extendSpread(n, count, chosen, used | (1u << a) | (1u << b) | (1u << c), a + 1))
                return true;
            chosen.pop_back();
        }
        // A point that starts no line now can start none later either.
        return false;
    }
    return false;
}

std::vector<Line> partialSpread(int n, size_t count) {
    std::vector<Line> chosen;
    for (unsigned first = 1; first < (1u << n); ++first) {
        chosen.clear();
        if (extendSpread(n, count, chosen, 1u, first)) return chosen;
    }
    throw std::runtime_error("no partial spread of that size");
}

std::string recipeName(const std::string& prefix, int a) {
    return prefix + std::to_string(a);
}

TreatmentSpec twoLevel(const std::string& name) {
    return {2, {name}, {}};
}

// ---- three-level arrays -----------------------------------------------------

// Adds the linear and quadratic contrasts of each three-level column (symbols
// in [run][column]) under the next letters, with one treatment row each.
void addThreeLevelColumns(BaseTable& t, std::vector<TreatmentSpec>& rows,
                          const std::vector<std::vector<int>>& symbols, int& nextLetter) {
    for (size_t col = 0; col < symbols[0].size(); ++col) {
        const auto s = columnOf(symbols, col);
        const std::string lin = letter(nextLetter++);
        const std::string quad = letter(nextLetter++);
        t.rows.push_back(linearColumn(lin, s));
        t.rows.push_back(quadraticColumn(quad, s));
        rows.push_back({3, {lin}, {quad}});
    }
}

// A recipe of two-level factors only, factor j on column j (named by letter
// j); reflectable, as every factor is coded by one column of its own.
void addTwoLevelRecipe(Catalogue& cat, const std::string& code, const std::string& id,
                       const std::vector<std::vector<int>>& columns, int nameCode, int min2) {
    BaseTable t{code, {}};
    for (size_t j = 0; j < columns.size(); ++j)
        t.rows.push_back(pmColumn(letter(int(j) + 1), columns[j]));
    addProductAliases(t, 2);
    const int runs = t.runs();
    pushTable(cat, std::move(t));
    const int max2 = std::min(int(columns.size()), kMaxRecipeFactors);
    Recipe r{id, code, "N", false, true, {}};
    for (int f = 1; f <= max2; ++f)
        r.treatments.push_back(twoLevel(letter(f)));
    cat.recipes.push_back(r);
    cat.situations.push_back({nameCode, min2, max2, 0, 0, 0, 0, 0, runs, id});
}

// A recipe of three-level factors only, one on each column of symbols.
void addThreeLevelRecipe(Catalogue& cat, const std::string& code, const std::string& id,
                         const std::vector<std::vector<int>>& symbols, int nameCode, int min3,
                         int max3) {
    BaseTable t{code, {}};
    Recipe r{id, code, "N", false, false, {}};
    int next = 1;
    addThreeLevelColumns(t, r.treatments, symbols, next);
    const int runs = t.runs();
    pushTable(cat, std::move(t));
    cat.recipes.push_back(r);
    cat.situations.push_back({nameCode, 0, 0, min3, max3, 0, 0, 0, runs, id});
}

// The columns of GF(3)^m in the order factors take them: coefficient vectors
// with a leading 1, ordered like the two-level points (odd weight first).
std::vector<std::vector<int>> gf3Columns(int m) {
    std::vector<std::vector<int>> cols;
    int total = 1;
    for (int i = 0; i < m; ++i)
        total *= 3;
    for (int code = 1; code < total; ++code) {
        std::vector<int> c(static_cast<size_t>(m));
        int x = code;
        for (int i = m - 1; i >= 0; --i) {
            c[size_t(i)] = x % 3;
            x /= 3;
        }
        const auto lead = std::find_if(c.begin(), c.end(), [](int v) { return v != 0; });
        if (*lead == 1) cols.push_back(c);
    }
    auto weight = [](const std::vector<int>& c) {
        return int(std::count_if(c.begin(), c.end(), [](int v) { return v != 0; }));
    };
    auto support = [](const std::vector<int>& c) {
        std::string w;
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i]) w += letter(int(i) + 1);
        return w;
    };
    std::stable_sort(cols.begin(), cols.end(), [&](const auto& a, const auto& b) {
        const int wa = weight(a), wb = weight(b);
        if ((wa % 2) != (wb % 2)) return wa % 2 == 1;
        if (wa != wb) return wa < wb;
        if (support(a) != support(b)) return support(a) < support(b);
        return a < b;
    });
    return cols;
}

// Runs of GF(3)^m, the first coordinate slowest, and the value of every column.
std::vector<std::vector<int>> gf3Array(int m) {
    const auto cols = gf3Columns(m);
    int total = 1;
    for (int i = 0; i < m; ++i)
        total *= 3;
    std::vector<std::vector<int>> runs;
    for (int r = 0; r < total; ++r) {
        std::vector<int> x(static_cast<size_t>(m));
        int v = r;
        for (int i = m - 1; i >= 0; --i) {
            x[size_t(i)] = v % 3;
            v /= 3;
        }
        std::vector<int> row;
        for (const auto& c : cols) {
            int s = 0;
            for (int i = 0; i < m; ++i)
                s += c[size_t(i)] * x[size_t(i)];
            row.push_back(s % 3);
        }
        runs.push_back(row);
    }
    return runs;
}

// ---- response surfaces ------------------------------------------------------

// Sequentially orthogonalised quadratic contrasts of the factors' coded
// columns (whole numbers -1, 0, 1): each pure quadratic, centred, made
// orthogonal to those of the earlier factors, in smallest whole numbers.
std::vector<std::vector<long long>> quadraticContrasts(const std::vector<std::vector<int>>& x) {
    const size_t runs = x.size(), nf = x[0].size();
    std::vector<std::vector<Ratio>> done;
    std::vector<std::vector<long long>> out;
    for (size_t f = 0; f < nf; ++f) {
        __int128 sum = 0;
        for (size_t r = 0; r < runs; ++r)
            sum += x[r][f] * x[r][f];
        std::vector<Ratio> q;
        for (size_t r = 0; r < runs; ++r)
            q.push_back(Ratio{__int128(runs) * x[r][f] * x[r][f] - sum, 1});
        q = orthogonalised(q, done);
        done.push_back(q);
        out.push_back(smallestWholeNumbers(q));
    }
    return out;
}

// Linear contrasts (entries in thousandths), two-factor interactions and, when
// asked, the quadratic contrasts of a response-surface design.
BaseTable surfaceTable(const std::string& code, const std::vector<std::vector<Milli>>& coded,
                       bool withQuadratics) {
    BaseTable t{code, {}};
    const size_t nf = coded[0].size();
    std::vector<BaseColumn> linear;
    for (size_t f = 0; f < nf; ++f) {
        BaseColumn c{letter(int(f) + 1), {}, {}};
        for (const auto& run : coded)
            c.entries.push_back(run[f]);
        linear.push_back(c);
        t.rows.push_back(c);
    }
    for (size_t a = 0; a < nf; ++a)
        for (size_t b = a + 1; b < nf; ++b)
            t.rows.push_back(productColumn(linear[a].name + linear[b].name, linear[a], linear[b]));
    if (withQuadratics) {
        std::vector<std::vector<int>> x;
        for (const auto& run : coded) {
            std::vector<int> r;
            for (Milli v : run)
                r.push_back(int(v / kOne));
            x.push_back(r);
        }
        const auto q = quadraticContrasts(x);
        for (size_t f = 0; f < nf; ++f) {
            BaseColumn c{linear[f].name + linear[f].name, {}, {}};
            for (long long v : q[f])
                c.entries.push_back(v * kOne);
            t.rows.push_back(c);
        }
    }
    return t;
}

// The 2^n factorial part of a composite design, or its half fraction whose
// last factor is the product of the others; entries +-1000.
std::vector<std::vector<Milli>> factorialPart(int nf, bool half) {
    const int base = half ? nf - 1 : nf;
    std::vector<std::vector<Milli>> runs;
    for (int r = 0; r < (1 << base); ++r) {
        std::vector<Milli> run;
        Milli product = kOne;
        for (int j = 0; j < base; ++j) {
            const Milli v = (r & (1 << (base - 1 - j))) ? kOne : -kOne;
            run.push_back(v);
            product = product * v / kOne;
        }
        if (half) run.push_back(product);
        runs.push_back(run);
    }
    return runs;
}

void addAxialAndCentre(std::vector<std::vector<Milli>>& runs, int nf, Milli alpha, int centres) {
    for (int f = 0; f < nf; ++f)
        for (Milli s : {-alpha, alpha}) {
            std::vector<Milli> run(size_t(nf), 0);
            run[size_t(f)] = s;
            runs.push_back(run);
        }
    for (int c = 0; c < centres; ++c)
        runs.emplace_back(size_t(nf), 0);
}

std::vector<TreatmentSpec> linearRows(int nf, int levelClass) {
    std::vector<TreatmentSpec> rows;
    for (int f = 1; f <= nf; ++f)
        rows.push_back({levelClass, {letter(f)}, {}});
    return rows;
}

} // namespace

// ---------------------------------------------------------------------------

void addTwoLevelScreening(Catalogue& cat) {
    const int pbName = cat.nameCode("Plackett-Burman");
    struct Size {
        int runs;
        PmDesign design;
        int min2;
    };
    const std::vector<Size> sizes = {
        {12, paleyCyclic(11), 4},      {20, paleyCyclic(19), 9},
        {24, paleyCyclic(23), 11},     {28, paleyConference(13), 13},
        {36, paleyConference(17), 17}, {40, doubled(paleyCyclic(19)), 19},
        {44, paleyCyclic(43), 21},     {48, paleyCyclic(47), 23},
    };
    // Eight runs in the order of the training simulator's classic design:
    // with factor j on switch j, run i sets the switches as the simulator's
    // run i does (off level 1, on level 2), so that its results paste onto
    // their runs. The six switch columns are its patterns (bit 32 switch 1
    // down to bit 1 switch 6); the seventh column is the one left orthogonal
    // to them.
    {
        constexpr std::array<int, 8> switches = {0, 7, 30, 25, 50, 53, 44, 43};
        std::vector<std::vector<int>> columns;
        for (int j = 1; j <= 6; ++j) {
            std::vector<int> column;
            for (int pattern : switches)
                column.push_back(pattern & (1 << (6 - j)) ? 1 : -1);
            columns.push_back(column);
        }
        columns.push_back({-1, 1, -1, 1, 1, -1, 1, -1});
        const std::string code = recipeName("PB", 8);
        addTwoLevelRecipe(cat, code, code, columns, pbName, 4);
    }

    for (const auto& s : sizes) {
        std::vector<std::vector<int>> columns;
        for (size_t j = 0; j < s.design[0].size(); ++j)
            columns.push_back(columnOf(s.design, j));
        const std::string code = recipeName("PB", s.runs);
        addTwoLevelRecipe(cat, code, code, columns, pbName, s.min2);
    }


    // Orthogonal arrays of 4 to 32 runs, the factors on the points in the
    // order that keeps resolution IV as long as the array allows.
    for (const auto& [n, min2] :
         {std::pair{2, 2}, std::pair{3, 4}, std::pair{4, 8}, std::pair{5, 16}}) {
        const int runs = 1 << n;
        std::vector<std::vector<int>> columns;
        for (unsigned p : orderedPoints(n))
            columns.push_back(regularColumn(n, p));
        addTwoLevelRecipe(cat, recipeName("T", runs), recipeName("tl", runs), columns,
                          cat.nameCode("Taguchi L" + std::to_string(runs)), min2);
        if (runs == 8) {
            // L12 is the 12-run Plackett-Burman design.
            Recipe l12 = cat.recipe("PB12");
            l12.id = "tl12";
            cat.recipes.push_back(l12);
            cat.situations.push_back(
                {cat.nameCode("Taguchi L12"), 4, 11, 0, 0, 0, 0, 0, 12, "tl12"});
        }
    }
}

void addThreeLevelArrays(Catalogue& cat) {
    // Cyclic designs from a maximal-length sequence over GF(3): N - 1 shifts
    // and a run of zeros; the first (N - 1) / 2 columns are independent.
    const int pbName = cat.nameCode("Plackett-Burman");
    for (const auto& [m, min3, max3] : {std::array{2, 2, 4}, std::array{3, 5, 13}}) {
        const auto seq = mSequence3(m);
        const int period = int(seq.size());
        const int runs = period + 1;
        std::vector<std::vector<int>> symbols;
        for (int i = 0; i < period; ++i) {
            std::vector<int> row;
            for (int j = 0; j < period / 2; ++j)
                row.push_back(seq[size_t((i + j) % period)]);
            symbols.push_back(row);
        }
        symbols.emplace_back(size_t(period / 2), 0);
        const std::string code = recipeName("PB", runs);
        addThreeLevelRecipe(cat, code, code, symbols, pbName, min3, max3);
    }

    // L9 and L27: every linear form over GF(3).
    for (const auto& [m, min3] : {std::pair{2, 2}, std::pair{3, 5}}) {
        const auto symbols = gf3Array(m);
        const int runs = int(symbols.size());
        addThreeLevelRecipe(cat, recipeName("T", runs), recipeName("tl", runs), symbols,
                            cat.nameCode("Taguchi L" + std::to_string(runs)), min3,
                            int(symbols[0].size()));
    }

    // L18: runs (i, k), i = 0..5, k = 0..2. The two-level column i mod 2 and
    // the three-level column i mod 3 together carry the six values of i, so
    // their interaction is estimable; the difference scheme's columns
    // d(i, j) + k are orthogonal to every function of i.
    {
        const auto d = differenceScheme3(6);
        std::vector<int> h;
        std::vector<std::vector<int>> symbols;
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k) {
                h.push_back(i % 2 ? 1 : -1);
                std::vector<int> row{i % 3};
                for (int j = 0; j < 6; ++j)
                    row.push_back((d[size_t(i)][size_t(j)] + k) % 3);
                symbols.push_back(row);
            }
        BaseTable t{"T18", {pmColumn("A", h)}};
        Recipe r{"tl18", "T18", "N", false, false, {twoLevel("A")}};
        int next = 2;
        addThreeLevelColumns(t, r.treatments, symbols, next);
        const BaseColumn a = t.rows[0], lin = t.rows[1], quad = t.rows[2];
        t.rows.push_back(productColumn("A" + lin.name, a, lin));
        t.rows.push_back(productColumn("A" + quad.name, a, quad));
        pushTable(cat, std::move(t));
        cat.recipes.push_back(r);
        const int name = cat.nameCode("Taguchi L18");
        cat.situations.push_back({name, 0, 0, 2, 7, 0, 0, 0, 18, "tl18"});
        cat.situations.push_back({name, 1, 1, 2, 7, 0, 0, 0, 18, "tl18"});
    }

    // L36: runs (i, k), i = 0..11, k = 0..2; the 12-run Hadamard design on i
    // carries eleven two-level factors and a difference scheme of order 12
    // twelve three-level ones.
    {
        const auto d = differenceScheme3(12);
        const auto h12 = paleyCyclic(11);
        std::vector<std::vector<int>> twoLevel, symbols;
        for (int i = 0; i < 12; ++i)
            for (int k = 0; k < 3; ++k) {
                twoLevel.push_back(h12[size_t(i)]);
                std::vector<int> row;
                for (int j = 0; j < 12; ++j)
                    row.push_back((d[size_t(i)][size_t(j)] + k) % 3);
                symbols.push_back(row);
            }
        BaseTable t{"T36", {}};
        Recipe r{"tl36", "T36", "N", false, false, {}};
        int next = 1;
        for (size_t j = 0; j < 11; ++j) {
            const std::string name = letter(next++);
            t.rows.push_back(pmColumn(name, columnOf(twoLevel, j)));
            r.treatments.push_back({2, {name}, {}});
        }
        addThreeLevelColumns(t, r.treatments, symbols, next);
        pushTable(cat, std::move(t));
        cat.recipes.push_back(r);
        cat.situations.push_back({cat.nameCode("Taguchi L36"), 1, 11, 1, 12, 0, 0, 0, 36, "tl36"});
    }
}

void addHybrids(Catalogue& cat) {
    const int name = cat.nameCode("Plackett-Burman hybrid");
    // Four-level factors: each on a line {a, b, ab} of the array's points,
    // coded by a and b, its third degree of freedom on ab.
    // Each array is offered from where the next smaller one has no room left
    // for the two-level factors (-1: no smaller array holds that many lines).
    std::array<int, 10> smallerRoom;
    smallerRoom.fill(-1);
    for (const auto& [n, lines] : {std::pair{3, 1}, std::pair{4, 5}, std::pair{5, 9}}) {
        const int runs = 1 << n;
        const auto spread = partialSpread(n, size_t(lines));
        std::array<int, 10> room;
        room.fill(-1);
        for (int m = 1; m <= lines; ++m) {
            std::vector<unsigned> used;
            for (int l = 0; l < m; ++l)
                used.insert(used.end(), spread[size_t(l)].begin(), spread[size_t(l)].end());
            const std::string code = "H" + std::to_string(runs) + "Q" + std::to_string(m);
            BaseTable t{code, {}};
            Recipe r{code, code, "N", false, false, {}};
            const int max2 = std::min(runs - 1 - 3 * m, kMaxRecipeFactors - m);
            int next = 1;
            for (unsigned p : orderedPoints(n, used)) {
                const std::string col = letter(next++);
                t.rows.push_back(pmColumn(col, regularColumn(n, p)));
                if (int(r.treatments.size()) < max2) r.treatments.push_back(twoLevel(col));
            }
            for (int l = 0; l < m; ++l) {
                std::vector<std::string> names;
                for (unsigned p : spread[size_t(l)]) {
                    names.push_back(letter(next++));
                    t.rows.push_back(pmColumn(names.back(), regularColumn(n, p)));
                }
                r.treatments.push_back({4, {names[0], names[1]}, {names[2]}});
            }
            addProductAliases(t, 2);
            pushTable(cat, std::move(t));
            cat.recipes.push_back(r);
            const int min2 = smallerRoom[size_t(m)] + 1;
            room[size_t(m)] = max2;
            cat.situations.push_back({name, min2, max2, 0, 0, m, 0, 0, runs, code});
        }
        smallerRoom = room;
    }

    // One factor of 5 to 8 levels on the plane of A, B and C: its code is
    // read from A, B and C, and codes beyond its level count fold back onto
    // levels. The treatment row lists the whole plane; for 8 levels all seven
    // columns are its main effect, for fewer the builder turns the plane into
    // the factor's level comparisons and comparisons of codes within a level.
    const std::vector<unsigned> plane = {1, 2, 4, 3, 5, 6, 7};
    int min2 = 1;
    for (int n : {4, 5}) {
        const int runs = 1 << n;
        const std::string code = "H" + std::to_string(runs) + "E";
        BaseTable t{code, {}};
        Recipe r{code, code, "135,616,674,678", false, false, {}};
        const int max2 = std::min(runs - 8, kMaxRecipeFactors - 1);
        int next = 1;
        for (unsigned p : orderedPoints(n, plane)) {
            const std::string col = letter(next++);
            t.rows.push_back(pmColumn(col, regularColumn(n, p)));
            if (int(r.treatments.size()) < max2) r.treatments.push_back(twoLevel(col));
        }
        std::vector<std::string> names;
        for (unsigned p : plane) {
            names.push_back(letter(next++));
            t.rows.push_back(pmColumn(names.back(), regularColumn(n, p)));
        }
        r.treatments.push_back(
            {8, {names[0], names[1], names[2]}, {names[3], names[4], names[5], names[6]}});
        addProductAliases(t, 2);
        pushTable(cat, std::move(t));
        cat.recipes.push_back(r);
        cat.situations.push_back({name, min2, max2, 0, 0, 0, 1, 0, runs, code});
        min2 = max2 + 1;
    }
}

void addResponseSurfaces(Catalogue& cat) {
    // Face-centred: axial runs on the faces, so three levels -1, 0, +1.
    const int ccfName = cat.nameCode("Central composite face");
    for (const auto& [nf, centres] : {std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 6}}) {
        auto runs = factorialPart(nf, false);
        addAxialAndCentre(runs, nf, kOne, centres);
        const std::string code = recipeName("CCF", nf);
        pushTable(cat, surfaceTable(code, runs, true));
        cat.recipes.push_back({code, code, "N", false, false, linearRows(nf, 3)});
        cat.situations.push_back(
            {ccfName, 0, 0, nf, nf, 0, 0, kFlagCentredThreeLevel, int(runs.size()), code});
    }

    // Rotatable: axial distance the fourth root of the factorial run count,
    // to three decimals; five and six factors from the half fraction of
    // resolution V and VI. The coded values are stored run by run, so only the
    // linear and interaction contrasts, whose entries are exact, are listed.
    const int ccdName = cat.nameCode("Central composite");
    for (const auto& [nf, centres] :
         {std::pair{2, 5}, std::pair{3, 6}, std::pair{4, 7}, std::pair{5, 6}, std::pair{6, 9}}) {
        auto runs = factorialPart(nf, nf >= 5);
        const Milli alpha = std::llround(std::pow(double(runs.size()), 0.25) * 1000.0);
        addAxialAndCentre(runs, nf, alpha, centres);
        const std::string code = recipeName("CCD", nf);
        BaseTable t = surfaceTable(code, runs, false);
        addProductAliases(t, 3);
        pushTable(cat, std::move(t));
        cat.recipes.push_back({code, code, "N", false, false, linearRows(nf, 2)});
        cat.situations.push_back(
            {ccdName, nf, nf, 0, 0, 0, 0, kFlagCentralComposite, int(runs.size()), code});
    }

    // Box-Behnken: a 2^2 factorial on every pair of factors, the others at
    // their centre, then the centre runs.
    const int bbName = cat.nameCode("Box-Behnken");
    for (const auto& [nf, centres] : {std::pair{3, 3}, std::pair{4, 3}, std::pair{5, 6}}) {
        std::vector<std::vector<Milli>> runs;
        for (int a = 0; a < nf; ++a)
            for (int b = a + 1; b < nf; ++b)
                for (Milli x : {-kOne, kOne})
                    for (Milli y : {-kOne, kOne}) {
                        std::vector<Milli> run(size_t(nf), 0);
                        run[size_t(a)] = x;
                        run[size_t(b)] = y;
                        runs.push_back(run);
                    }
        for (int c = 0; c < centres; ++c)
            runs.emplace_back(size_t(nf), 0);
        const std::string code = recipeName("BB", nf);
        pushTable(cat, surfaceTable(code, runs, true));
        cat.recipes.push_back({code, code, "N", false, false, linearRows(nf, 3)});
        cat.situations.push_back(
            {bbName, 0, 0, nf, nf, 0, 0, kFlagCentredThreeLevel, int(runs.size()), code});
    }
}

void addFractions(Catalogue& cat) {
    // From 4 to 128 runs; the larger searches are kept to the factor counts
    // they finish quickly for.
    for (int k = 3; k <= kMaxFractionFactors; ++k)
        for (int n = 2; n <= 7; ++n) {
            const int runs = 1 << n;
            const int p = k - n;
            if (p < 1 || runs < k + 1) continue;
            if ((runs == 64 && k > 12) || (runs == 128 && k > 11)) continue;
            cat.fractions.push_back(minimumAberration(k, p));
        }
}

void addOrthogonalContrasts(Catalogue& cat) {
    for (int n = 2; n <= 8; ++n) {
        int index = 1;
        for (const auto& coefs : orthogonalPolynomials(n))
            cat.orthoCon.push_back({n, index++, levelPatternName(coefs), coefs});
    }
}

} // namespace mkd
