#pragma once
// Linear least squares by Householder QR, for the regression model.
//
// The design matrix is factorised as it stands, without forming X'X, so an
// ill-conditioned matrix (factors in their own units, whose columns can be
// nearly collinear: a square of a factor at 10000 .. 10020 against the factor)
// loses digits in proportion to its condition number, not to its square.
// Columns are taken in order without column exchanges, so the k-th pivot
// squared is the residual sum of squares of column k regressed on the columns
// before it; its ratio to the column's own sum of squares is 1 - R^2 of that
// regression, the measure of whether the column adds anything new.

#include <vector>

namespace vx {

struct LeastSquares {
    // 1-based column whose pivot was refused; 0 when every column was taken.
    // The other results are empty after a refusal.
    int refusedColumn = 0;
    std::vector<double> beta;  // p coefficients
    double sse = 0;            // residual sum of squares
    std::vector<double> cDiag; // diagonal of (X'X)^-1
    std::vector<double> hat;   // diagonal of X (X'X)^-1 X', when asked for
};

// Fits y (n values) on the p columns of x (column-major, n x p, n >= p).
// A column is refused when its squared pivot is at most minRelativePivot
// times its own sum of squares, when that sum is 0, or when the pivot is not
// a finite number; minRelativePivot 0 refuses only an exact zero pivot.
LeastSquares fitLeastSquares(const std::vector<double>& x, int n, int p,
                             const std::vector<double>& y, double minRelativePivot, bool wantHat);

} // namespace vx
