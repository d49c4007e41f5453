#pragma once
// Orthogonal polynomial contrasts for a factor of n equally spaced levels, as
// the smallest whole numbers, the coefficient of the last level positive.

#include <string>
#include <vector>

namespace mkd {

// Degrees 1 .. n-1, each a vector of n coefficients; exact rational
// Gram-Schmidt on the powers of the level number.
std::vector<std::vector<long long>> orthogonalPolynomials(int n);

// The level-pattern text the program gives a contrast of one factor: the
// levels with a positive coefficient, those with a negative one, the smaller
// text first (plain character order), joined by "v". Levels are given in
// order, coefficient of level i at i-1; levels with 0 count in neither text.
std::string levelPatternName(const std::vector<long long>& coefficients);

} // namespace mkd
