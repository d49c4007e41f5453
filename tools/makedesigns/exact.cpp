#include "exact.h"

#include <stdexcept>

namespace mkd {

__int128 gcd128(__int128 a, __int128 b) {
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    while (b != 0) {
        const __int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Ratio reduce(__int128 num, __int128 den) {
    if (den == 0) throw std::domain_error("division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 g = gcd128(num, den);
    return g == 0 ? Ratio{0, 1} : Ratio{num / g, den / g};
}

Ratio operator+(Ratio a, Ratio b) {
    return reduce(a.num * b.den + b.num * a.den, a.den * b.den);
}
Ratio operator-(Ratio a, Ratio b) {
    return reduce(a.num * b.den - b.num * a.den, a.den * b.den);
}
Ratio operator*(Ratio a, Ratio b) {
    return reduce(a.num * b.num, a.den * b.den);
}
Ratio operator/(Ratio a, Ratio b) {
    return reduce(a.num * b.den, a.den * b.num);
}

Ratio dot(const std::vector<Ratio>& a, const std::vector<Ratio>& b) {
    Ratio s;
    for (size_t i = 0; i < a.size(); ++i)
        s = s + a[i] * b[i];
    return s;
}

std::vector<Ratio> orthogonalised(std::vector<Ratio> v,
                                  const std::vector<std::vector<Ratio>>& basis) {
    for (const auto& b : basis) {
        const Ratio c = dot(v, b) / dot(b, b);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = v[i] - c * b[i];
    }
    return v;
}

std::vector<long long> smallestWholeNumbers(const std::vector<Ratio>& v) {
    __int128 lcm = 1;
    for (const auto& r : v)
        lcm = lcm / gcd128(lcm, r.den) * r.den;
    std::vector<__int128> w;
    __int128 g = 0;
    for (const auto& r : v) {
        w.push_back(r.num * (lcm / r.den));
        g = gcd128(g, w.back());
    }
    std::vector<long long> out;
    for (const auto& x : w)
        out.push_back(static_cast<long long>(g == 0 ? 0 : x / g));
    return out;
}

} // namespace mkd
