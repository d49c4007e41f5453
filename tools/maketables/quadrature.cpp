#include "quadrature.h"

#include "normal.h"

#include <cmath>
#include <map>

namespace maketables {

namespace {
GaussRule makeRule(int n) {
    GaussRule r;
    r.nodes.resize(n);
    r.weights.resize(n);
    for (int i = 0; i < n; ++i) {
        // Start near the i-th root and polish it with Newton steps on P_n.
        double x = std::cos(Pi * (i + 0.75) / (n + 0.5));
        double dp = 1.0;
        for (int it = 0; it < 100; ++it) {
            double p0 = 1.0, p1 = x;
            for (int j = 2; j <= n; ++j) {
                const double p2 = ((2.0 * j - 1.0) * x * p1 - (j - 1.0) * p0) / j;
                p0 = p1;
                p1 = p2;
            }
            dp = n * (x * p1 - p0) / (x * x - 1.0);
            const double dx = p1 / dp;
            x -= dx;
            if (std::fabs(dx) < 1e-16) break;
        }
        r.nodes[i] = x;
        r.weights[i] = 2.0 / ((1.0 - x * x) * dp * dp);
    }
    return r;
}
} // namespace

const GaussRule& gaussRule(int n) {
    static std::map<int, GaussRule> rules;
    auto it = rules.find(n);
    if (it == rules.end()) it = rules.emplace(n, makeRule(n)).first;
    return it->second;
}

} // namespace maketables
