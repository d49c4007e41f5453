#include "orthopoly.h"

#include "exact.h"

#include <stdexcept>

namespace mkd {

std::vector<std::vector<long long>> orthogonalPolynomials(int n) {
    if (n < 2) throw std::invalid_argument("a factor has at least two levels");
    std::vector<std::vector<Ratio>> basis{std::vector<Ratio>(size_t(n), Ratio{1, 1})};
    std::vector<std::vector<long long>> out;
    for (int degree = 1; degree < n; ++degree) {
        std::vector<Ratio> v;
        for (int x = 1; x <= n; ++x) {
            __int128 power = 1;
            for (int d = 0; d < degree; ++d)
                power *= x;
            v.push_back(Ratio{power, 1});
        }
        v = orthogonalised(v, basis);
        basis.push_back(v);
        auto coefs = smallestWholeNumbers(v);
        if (coefs.back() < 0)
            for (auto& c : coefs)
                c = -c;
        out.push_back(coefs);
    }
    return out;
}

std::string levelPatternName(const std::vector<long long>& coefficients) {
    std::string positive, negative;
    for (size_t i = 0; i < coefficients.size(); ++i) {
        if (coefficients[i] > 0) positive += std::to_string(i + 1);
        if (coefficients[i] < 0) negative += std::to_string(i + 1);
    }
    return positive < negative ? positive + "v" + negative : negative + "v" + positive;
}

} // namespace mkd
