#pragma once
// Exact rational arithmetic for contrast coefficients.

#include <vector>

namespace mkd {

struct Ratio {
    __int128 num = 0;
    __int128 den = 1;
};

__int128 gcd128(__int128 a, __int128 b);
Ratio reduce(__int128 num, __int128 den);
Ratio operator+(Ratio a, Ratio b);
Ratio operator-(Ratio a, Ratio b);
Ratio operator*(Ratio a, Ratio b);
Ratio operator/(Ratio a, Ratio b);
Ratio dot(const std::vector<Ratio>& a, const std::vector<Ratio>& b);

// v made orthogonal to every member of `basis` (which are mutually orthogonal).
std::vector<Ratio> orthogonalised(std::vector<Ratio> v,
                                  const std::vector<std::vector<Ratio>>& basis);

// The vector scaled to the smallest whole numbers with the same direction
// (a positive factor, so signs are kept).
std::vector<long long> smallestWholeNumbers(const std::vector<Ratio>& v);

} // namespace mkd
