#pragma once
// The contrasts each factor brings into a full factorial. The orthogonal
// polynomials of the designs database serve wherever the products of all the
// factors' contrasts can be stored; a contrast holds whole numbers only up to
// 99, so factors of many levels crossed with others (6 x 6, 8 x 4, 5 x 5 x 5,
// four-level factors five times over) take instead a basis of small whole
// numbers: two-level comparisons for 4 and 8 levels, a two-by-three split
// for 6, and Helmert contrasts for 5 and 7.

#include <optional>
#include <vector>

namespace vx {
struct OrthoConRow;
}

namespace vx::factorial {

// The coefficients of an orthogonal contrast of the database at levels
// 1..n: the number each comma-separated item of its list begins with.
std::vector<float> polynomialCoefficients(const OrthoConRow& row, int n);

// The largest coefficient, in size, of those rows.
double polynomialLargest(const std::vector<OrthoConRow>& rows, int n);

// The largest coefficient a whole-number contrast stores, in size.
inline constexpr int LargestStoredWhole = 99;

// The compact basis of a factor of n levels (2 to 8): n - 1 mutually
// orthogonal contrasts, each summing to zero over the levels, coefficient of
// level i at i - 1.
std::vector<std::vector<int>> compactContrasts(int n);

// The largest coefficient of the compact basis of n levels, in size.
int compactLargest(int n);

// For each factor (its level count, in study order, with the largest
// polynomial coefficient of that level count in polynomialLargest[i]) whether
// it takes the compact basis. Nobody does while the polynomials fit; else the
// level counts take it one by one, the one with the largest polynomial
// coefficients first, until the products fit. Empty when even the compact
// bases do not fit.
std::optional<std::vector<bool>> compactFactors(const std::vector<int>& levels,
                                                const std::vector<double>& polynomialLargest);

} // namespace vx::factorial
