#include "stats/leastsquares.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// Four running sums, so that the compiler can keep them in one vector register.
double dot(const double* a, const double* b, int n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += a[i] * b[i];
        s1 += a[i + 1] * b[i + 1];
        s2 += a[i + 2] * b[i + 2];
        s3 += a[i + 3] * b[i + 3];
    }
    for (; i < n; ++i)
        s0 += a[i] * b[i];
    return (s0 + s1) + (s2 + s3);
}

void axpy(double alpha, const double* x, double* y, int n) {
    for (int i = 0; i < n; ++i)
        y[i] += alpha * x[i];
}

} // namespace

LeastSquares fitLeastSquares(const std::vector<double>& x, int n, int p,
                             const std::vector<double>& y, double minRelativePivot, bool wantHat) {
    LeastSquares out;
    std::vector<double> a(x);
    std::vector<double> qty(y);
    std::vector<double> diagR(p);

    for (int k = 0; k < p; ++k) {
        const double own = dot(&x[std::size_t(k) * n], &x[std::size_t(k) * n], n);
        double* v = &a[std::size_t(k) * n + k];
        const int m = n - k;
        const double ss = dot(v, v, m);
        if (!std::isfinite(ss) || !std::isfinite(own) || own == 0 || ss == 0 ||
            ss <= minRelativePivot * own) {
            out.refusedColumn = k + 1;
            return out;
        }
        // The reflector that maps the column onto alpha e1, with alpha of the
        // sign opposite to its first entry so that v = x - alpha e1 does not
        // cancel; then v'v = 2 (ss - alpha x0) >= 2 ss.
        const double x0 = v[0];
        const double alpha = x0 > 0 ? -std::sqrt(ss) : std::sqrt(ss);
        v[0] = x0 - alpha;
        const double tau = 1.0 / (ss - alpha * x0);
        for (int j = k + 1; j < p; ++j) {
            double* c = &a[std::size_t(j) * n + k];
            axpy(-tau * dot(v, c, m), v, c, m);
        }
        axpy(-tau * dot(v, &qty[k], m), v, &qty[k], m);
        diagR[k] = alpha;
    }
    auto R = [&](int i, int j) { return i == j ? diagR[i] : a[std::size_t(j) * n + i]; };

    out.beta.assign(p, 0.0);
    for (int i = p - 1; i >= 0; --i) {
        double s = qty[i];
        for (int j = i + 1; j < p; ++j)
            s -= R(i, j) * out.beta[j];
        out.beta[i] = s / diagR[i];
    }
    for (int i = p; i < n; ++i)
        out.sse += qty[i] * qty[i];

    // T = R^-1, upper triangular, column-major; (X'X)^-1 = T T'.
    std::vector<double> t(std::size_t(p) * p, 0.0);
    for (int j = 0; j < p; ++j) {
        double* tj = &t[std::size_t(j) * p];
        tj[j] = 1.0 / diagR[j];
        for (int i = j - 1; i >= 0; --i) {
            double s = 0;
            for (int l = i + 1; l <= j; ++l)
                s += R(i, l) * tj[l];
            tj[i] = -s / diagR[i];
        }
    }
    out.cDiag.assign(p, 0.0);
    for (int j = 0; j < p; ++j)
        for (int i = 0; i <= j; ++i)
            out.cDiag[i] += t[std::size_t(j) * p + i] * t[std::size_t(j) * p + i];

    if (wantHat) {
        // h_r = |x_r T|^2: column j of X T is a combination of the first j + 1
        // columns of X, built whole so that every step runs down a column.
        out.hat.assign(n, 0.0);
        std::vector<double> z(n);
        for (int j = 0; j < p; ++j) {
            const double* tj = &t[std::size_t(j) * p];
            std::fill(z.begin(), z.end(), 0.0);
            for (int i = 0; i <= j; ++i)
                axpy(tj[i], &x[std::size_t(i) * n], z.data(), n);
            for (int r = 0; r < n; ++r)
                out.hat[r] += z[r] * z[r];
        }
    }
    return out;
}

} // namespace vx
