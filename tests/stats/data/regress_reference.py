#!/usr/bin/python3
"""Reference values of the regression tests, computed with statsmodels OLS.

Run by hand (Debian's python3-statsmodels, python3-numpy, python3-scipy):
    /usr/bin/python3 tests/stats/data/regress_reference.py > tests/stats/data/regress_reference.json
The test reads the committed output; this script is not part of the build.

Two studies, their data written here once and kept in the output:
  a: a 2^3 in standard order (A fastest) and three centre runs, 2 replications;
     A at 150/200, B at 10/20, C at 1/3.
  b: a 3 x 2 x 2 (A fastest) with 2 replications; A at 150/175/200.
  c: one factor at 10000/10010/10020, 3 replications, for a quadratic in the
     factor's own units, so ill-conditioned that its coefficients and hat
     values are taken from exact rational arithmetic (the normal equations
     solved in fractions): statsmodels' hat values are 4e-6 off there.
  a-gap: study a without the observation of run 2, replication 1 (null):
     the rows after it move up one (fitted without A x B x C, with which
     every corner run is fitted exactly and its one observation has h = 1).
  a-nosd: study a without the observation of run 4, replication 2: run 4
     has no standard deviation, so the run-SD model has no row for it.
  ccd: a central composite design in two factors, one replication: the 2^2
     (A at 150/200, B at 10/20), three centre runs, then the axial runs at
     +-1.4 in coded units (A at 210, 140; B at 22, 8), in the order A+, A-,
     B+, B-. Fitted with the full quadratic and with a model that is not
     hierarchical (A, A x B and B x B without B), whose fits in coded units
     and in the factors' own units differ.
probabilities: two-sided probabilities 2 t.sf(|t|, df) of a few t values,
  among them large ones whose probability is 0 to single precision.
Each case fits one term list in one mode, as the program does:
  - observations are single-precision values, widened to double;
  - coded units: 2 (x - mean of the levels) / (largest - smallest level),
    the centre run taking 0;
  - every figure of a case comes from the fit in the units the case names:
    an uncoded model's coefficients, standard errors, t values,
    probabilities, R^2 values, residual mean square and residuals are all
    those of the fit in the factors' own units;
  - a missing observation (null) gives no row;
  - the run-SD model fits the runs' standard deviations (divisor n - 1, from
    the values as typed), each rounded to single precision, of the runs
    with two observations or more;
  - probabilities are two-sided, t with N - p degrees of freedom
    (statsmodels' pvalues).
"""
import json
import math
import warnings
from fractions import Fraction

import numpy as np
import statsmodels.api as sm
from scipy import stats


def study_a():
    levels = [[150, 200], [10, 20], [1, 3]]
    runs = [[1 + (i & 1), 1 + ((i >> 1) & 1), 1 + ((i >> 2) & 1)] for i in range(8)]
    runs += [[0, 0, 0]] * 3
    return levels, runs


def study_b():
    levels = [[150, 175, 200], [10, 20], [1, 3]]
    runs = [[1 + (i % 3), 1 + (i // 3) % 2, 1 + (i // 6)] for i in range(12)]
    return levels, runs


def study_c():
    return [[10000, 10010, 10020]], [[1], [2], [3]]


# The coded distance of the axial runs, as a single (the program codes the
# axial run's setting, 210 or 22, back to 1.4 in single precision).
AXIAL = float(np.float32(1.4))


def study_ccd():
    levels = [[150, 200], [10, 20]]
    runs = [[1 + (i & 1), 1 + ((i >> 1) & 1)] for i in range(4)] + [[0, 0]] * 3
    # Axial runs: factor f at +AXIAL, then at -AXIAL.
    runs += [["+", 0], ["-", 0], [0, "+"], [0, "-"]]
    return levels, runs


def solve_exact(a, rhs):
    """Solves a z = rhs (a list of right-hand sides) in exact rational arithmetic."""
    p = len(a)
    m = [list(a[i]) + [b[i] for b in rhs] for i in range(p)]
    for k in range(p):
        piv = next(i for i in range(k, p) if m[i][k] != 0)
        m[k], m[piv] = m[piv], m[k]
        for i in range(p):
            if i != k and m[i][k] != 0:
                f = m[i][k] / m[k][k]
                m[i] = [u - f * w for u, w in zip(m[i], m[k])]
    return [[m[i][p + j] / m[i][i] for i in range(p)] for j in range(len(rhs))]


def exact_fit(x, y):
    """Least squares in exact rational arithmetic: coefficients, hat values,
    the diagonal of (X'X)^-1 and the residual sum of squares."""
    x = [[Fraction(v) for v in row] for row in x]
    y = [Fraction(v) for v in y]
    p = len(x[0])
    xtx = [[sum(r[i] * r[j] for r in x) for j in range(p)] for i in range(p)]
    xty = [sum(r[i] * v for r, v in zip(x, y)) for i in range(p)]
    beta = solve_exact(xtx, [xty])[0]
    z = solve_exact(xtx, [list(r) for r in x])
    hat = [sum(a * b for a, b in zip(r, zr)) for r, zr in zip(x, z)]
    unit = [[Fraction(int(i == j)) for i in range(p)] for j in range(p)]
    cdiag = [col[j] for j, col in enumerate(solve_exact(xtx, unit))]
    sse = sum((v - sum(a * b for a, b in zip(r, beta))) ** 2 for r, v in zip(x, y))
    return beta, hat, cdiag, sse


def coded_level(levels, lev):
    if lev == 0:
        return 0.0
    if lev in ("+", "-"):
        return AXIAL if lev == "+" else -AXIAL
    lo, hi = min(levels), max(levels)
    mean = sum(levels) / len(levels)
    return 2.0 * (levels[lev - 1] - mean) / (hi - lo)


def natural_level(levels, lev):
    if lev == 0:  # a centre run: midway between levels 1 and 2
        return (levels[0] + levels[1]) / 2.0
    if lev in ("+", "-"):  # an axial run: 1.4 half-ranges from the middle
        mid, half = (levels[0] + levels[-1]) / 2.0, (levels[-1] - levels[0]) / 2.0
        return mid + 1.4 * half if lev == "+" else mid - 1.4 * half
    return float(levels[lev - 1])


def make_data(levels, runs, reps, rng):
    data = []
    for run in runs:
        a, b, c = (coded_level(levels[f], run[f]) if f < len(levels) else 0.0 for f in range(3))
        mean = 50 + 3 * a - 2 * b + 1.5 * c + 0.8 * a * b - 0.6 * a * c + 0.4 * b * c + 2.2 * a * a
        row = []
        for _ in range(reps):
            # Run-to-run spread that depends on the settings, for the run-SD model.
            sd = 0.6 + 0.3 * (a + 1) + 0.2 * (c + 1)
            row.append(round(mean + rng.normal(0.0, sd), 2))
        data.append(row)
    return data


def single(x):
    return float(np.float32(x))


def term_column(term, values):
    col = 1.0
    if term != "0":
        for k in term.split(","):
            col *= values[int(k) - 1]
    return col


def design(levels, runs, rows, terms, coded):
    x = []
    for run in rows:
        tr = runs[run - 1]
        values = [coded_level(levels[f], tr[f]) if coded else natural_level(levels[f], tr[f])
                  for f in range(len(levels))]
        x.append([term_column(t, values) for t in terms])
    return np.array(x)


def fit_case(name, sname, study, data, terms, flags, exact=False):
    levels, runs = study
    run_sd = bool(flags & 1)
    coded = bool(flags & 2)
    rows, y = [], []
    for i, obs in enumerate(data):
        obs = [v for v in obs if v is not None]
        if run_sd:
            if len(obs) < 2:
                continue
            m = sum(obs) / len(obs)
            sd = math.sqrt(sum((v - m) ** 2 for v in obs) / (len(obs) - 1))
            rows.append(i + 1)
            y.append(single(sd))
        else:
            for v in obs:
                rows.append(i + 1)
                y.append(single(v))
    y = np.array(y)
    n, p = len(y), len(terms)
    fit = sm.OLS(y, design(levels, runs, rows, terms, coded)).fit()
    params = list(fit.params)
    bse = list(fit.bse)
    tvalues = [abs(t) for t in fit.tvalues]
    pvalues = list(fit.pvalues)
    rsquared, rsquared_adj = fit.rsquared, fit.rsquared_adj
    mse, ssr = fit.mse_resid, fit.ssr
    influence = fit.get_influence()
    hat = list(influence.hat_matrix_diag)
    fitted = list(fit.fittedvalues)
    stud = list(influence.resid_studentized_internal)
    if exact:
        beta, h, cdiag, sse = exact_fit(design(levels, runs, rows, terms, coded), y)
        params = [float(b) for b in beta]
        hat = [float(v) for v in h]
        mse_f = sse / (n - p)
        mse, ssr = float(mse_f), float(sse)
        yq = [Fraction(float(v)) for v in y]
        mean = sum(yq) / n
        sst = sum((v - mean) ** 2 for v in yq)
        rsquared = float(1 - sse / sst)
        rsquared_adj = float(1 - sse / sst * Fraction(n - 1, n - p))
        bse = [math.sqrt(float(c * mse_f)) for c in cdiag]
        tvalues = [abs(float(b)) / s for b, s in zip(beta, bse)]
        pvalues = [2 * stats.t.sf(t, n - p) for t in tvalues]
    return {
        "name": name,
        "study": sname,
        "flags": flags,
        "terms": terms,
        "rows": n,
        # The run of every row, in fit order.
        "row_runs": rows,
        "params": params,
        "bse": bse,
        "tvalues": tvalues,
        "pvalues": pvalues,
        "rsquared": rsquared,
        "rsquared_adj": rsquared_adj,
        "mse_resid": mse,
        "ssr": ssr,
        "hat_matrix_diag": hat,
        "fittedvalues": fitted,
        # No value where h = 1 (the fit passes through the row): null.
        "resid_studentized_internal": [v if math.isfinite(v) else None for v in stud],
    }


def main():
    warnings.simplefilter("ignore", RuntimeWarning)  # 1 / sqrt(1 - h) at h = 1
    rng = np.random.default_rng(20261214)
    a, b, c = study_a(), study_b(), study_c()
    data_a = make_data(*a, 2, rng)
    data_b = make_data(*b, 2, rng)
    data_c = make_data(*c, 3, rng)
    ccd = study_ccd()
    data_ccd = make_data(*ccd, 1, rng)
    terms_ccd = ["0", "1", "2", "1,2", "1,1", "2,2"]
    # Not hierarchical: A x B and B x B without B.
    terms_nonhier = ["0", "1", "1,2", "2,2"]
    terms_a = ["0", "1", "2", "3", "1,2", "1,3", "2,3", "1,2,3", "1,1"]
    terms_b = ["0", "1", "2", "3", "1,2", "1,3", "2,3", "1,1"]
    gap = [list(r) for r in data_a]
    gap[1][0] = None
    nosd = [list(r) for r in data_a]
    nosd[3][1] = None
    out = {
        "source": "statsmodels OLS",
        "studies": {
            "a": {"levels": a[0], "runs": a[1], "reps": 2, "data": data_a},
            "b": {"levels": b[0], "runs": b[1], "reps": 2, "data": data_b},
            "c": {"levels": c[0], "runs": c[1], "reps": 3, "data": data_c},
            "a-gap": {"levels": a[0], "runs": a[1], "reps": 2, "data": gap},
            "a-nosd": {"levels": a[0], "runs": a[1], "reps": 2, "data": nosd},
            # The runs of level codes; the axial runs follow at +-axial.
            "ccd": {"levels": ccd[0], "runs": ccd[1][:7], "axial": 1.4, "reps": 1,
                    "data": data_ccd},
        },
        "cases": [
            fit_case("a coded", "a", a, data_a, terms_a, 2),
            fit_case("a uncoded", "a", a, data_a, terms_a, 0),
            fit_case("a run SD coded", "a", a, data_a, terms_a, 3),
            fit_case("a run SD uncoded", "a", a, data_a, terms_a, 1),
            fit_case("b coded", "b", b, data_b, terms_b, 2),
            fit_case("b uncoded", "b", b, data_b, terms_b, 0),
            fit_case("c uncoded", "c", c, data_c, ["0", "1", "1,1"], 0, exact=True),
            fit_case("a-gap coded", "a-gap", a, gap, [t for t in terms_a if t != "1,2,3"], 2),
            fit_case("a-nosd run SD coded", "a-nosd", a, nosd, ["0", "1", "2", "3", "1,1"], 3),
            fit_case("ccd coded", "ccd", ccd, data_ccd, terms_ccd, 2),
            fit_case("ccd uncoded", "ccd", ccd, data_ccd, terms_ccd, 0),
            fit_case("ccd not hierarchical coded", "ccd", ccd, data_ccd, terms_nonhier, 2),
            fit_case("ccd not hierarchical uncoded", "ccd", ccd, data_ccd, terms_nonhier, 0),
        ],
    }
    out["probabilities"] = [[t, df, 2 * stats.t.sf(t, df)]
                            for t, df in [(0.0, 3), (0.5, 2), (1.0, 1), (2.0, 5), (3.5, 40),
                                          (10.0, 28), (20.0, 13), (50.0, 29), (1e6, 4)]]
    # One study or case per line.
    lines = ['{"source": %s,' % json.dumps(out["source"]), ' "studies": {']
    lines.append(",\n".join('  "%s": %s' % (k, json.dumps(v)) for k, v in out["studies"].items()))
    lines.append(' },\n "cases": [')
    lines.append(",\n".join("  " + json.dumps(c) for c in out["cases"]))
    lines.append(" ],")
    lines.append(' "probabilities": %s\n}' % json.dumps(out["probabilities"]))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
