#include "fields.h"

#include <stdexcept>

namespace mkd {

bool isPrime(int q) {
    if (q < 2) return false;
    for (int d = 2; d * d <= q; ++d)
        if (q % d == 0) return false;
    return true;
}

std::vector<int> quadraticCharacter(int q) {
    if (!isPrime(q) || q == 2) throw std::invalid_argument("quadraticCharacter needs an odd prime");
    std::vector<int> chi(q, -1);
    chi[0] = 0;
    for (int x = 1; x < q; ++x)
        chi[(x * x) % q] = 1;
    return chi;
}

namespace {

// Runs s[t+m] = -(c[0] s[t] + ... + c[m-1] s[t+m-1]) mod 3 from the state
// (0, ..., 0, 1) and returns the period, or 0 when it exceeds `limit`.
int recurrencePeriod(const std::vector<int>& c, int limit, std::vector<int>* out) {
    const int m = int(c.size());
    std::vector<int> state(m, 0);
    state[m - 1] = 1;
    const std::vector<int> start = state;
    if (out) out->clear();
    for (int t = 1; t <= limit; ++t) {
        if (out) out->push_back(state[0]);
        int next = 0;
        for (int i = 0; i < m; ++i)
            next += c[i] * state[i];
        next = ((-next) % 3 + 3) % 3;
        state.erase(state.begin());
        state.push_back(next);
        if (state == start) return t;
    }
    return 0;
}

} // namespace

std::vector<int> mSequence3(int m) {
    int full = 1;
    for (int i = 0; i < m; ++i)
        full *= 3;
    const int period = full - 1;
    // Every monic polynomial of degree m with a non-zero constant term, in
    // counting order of its coefficients.
    for (int code = 0; code < full; ++code) {
        std::vector<int> c(m);
        int x = code;
        for (int i = 0; i < m; ++i) {
            c[i] = x % 3;
            x /= 3;
        }
        if (c[0] == 0) continue;
        if (recurrencePeriod(c, period, nullptr) != period) continue;
        std::vector<int> seq;
        recurrencePeriod(c, period, &seq);
        return seq;
    }
    throw std::runtime_error("no primitive polynomial over GF(3)");
}

} // namespace mkd
