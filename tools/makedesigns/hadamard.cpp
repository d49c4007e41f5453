#include "hadamard.h"

#include "fields.h"

#include <stdexcept>

namespace mkd {

namespace {

using Square = std::vector<std::vector<int>>;

// Rows multiplied by the sign of their first entry, then the first column
// (now all +1) dropped.
PmDesign fromHadamard(const Square& h) {
    PmDesign d;
    for (const auto& row : h) {
        const int s = row[0] > 0 ? 1 : -1;
        std::vector<int> r;
        for (size_t j = 1; j < row.size(); ++j)
            r.push_back(s * row[j]);
        d.push_back(std::move(r));
    }
    return d;
}

Square withOnes(const PmDesign& d) {
    Square h;
    for (const auto& row : d) {
        std::vector<int> r{1};
        r.insert(r.end(), row.begin(), row.end());
        h.push_back(std::move(r));
    }
    return h;
}

} // namespace

PmDesign paleyCyclic(int q) {
    if (!isPrime(q) || q % 4 != 3)
        throw std::invalid_argument("paleyCyclic needs a prime q = 3 mod 4");
    const auto chi = quadraticCharacter(q);
    std::vector<int> g(q);
    for (int j = 0; j < q; ++j)
        g[j] = j == 0 ? 1 : chi[j];
    PmDesign d;
    for (int i = 0; i < q; ++i) {
        std::vector<int> row(q);
        for (int j = 0; j < q; ++j)
            row[j] = g[((j - i) % q + q) % q];
        d.push_back(std::move(row));
    }
    d.push_back(std::vector<int>(q, -1));
    return d;
}

PmDesign paleyConference(int q) {
    if (!isPrime(q) || q % 4 != 1)
        throw std::invalid_argument("paleyConference needs a prime q = 1 mod 4");
    const auto chi = quadraticCharacter(q);
    const int m = q + 1;
    Square c(m, std::vector<int>(m, 0));
    for (int j = 1; j < m; ++j)
        c[0][j] = c[j][0] = 1;
    for (int a = 0; a < q; ++a)
        for (int b = 0; b < q; ++b)
            c[a + 1][b + 1] = chi[((b - a) % q + q) % q];
    // H = C (x) [[1, 1], [1, -1]] + I (x) [[1, -1], [-1, -1]].
    Square h(2 * m, std::vector<int>(2 * m, 0));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            const int v = c[i][j];
            const int e = i == j ? 1 : 0;
            h[2 * i][2 * j] = v + e;
            h[2 * i][2 * j + 1] = v - e;
            h[2 * i + 1][2 * j] = v - e;
            h[2 * i + 1][2 * j + 1] = -v - e;
        }
    return fromHadamard(h);
}

PmDesign doubled(const PmDesign& d) {
    const Square h = withOnes(d);
    const size_t n = h.size();
    Square h2(2 * n, std::vector<int>(2 * n));
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j) {
            h2[i][j] = h[i][j];
            h2[i][j + n] = h[i][j];
            h2[i + n][j] = h[i][j];
            h2[i + n][j + n] = -h[i][j];
        }
    return fromHadamard(h2);
}

bool isOrthogonalPm(const PmDesign& d) {
    if (d.empty()) return false;
    const size_t cols = d[0].size();
    for (const auto& row : d)
        if (row.size() != cols) return false;
    for (size_t a = 0; a < cols; ++a) {
        long s = 0;
        for (const auto& row : d)
            s += row[a];
        if (s != 0) return false;
        for (size_t b = a + 1; b < cols; ++b) {
            long dot = 0;
            for (const auto& row : d)
                dot += row[a] * row[b];
            if (dot != 0) return false;
        }
    }
    return true;
}

} // namespace mkd
