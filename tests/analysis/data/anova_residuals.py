#!/usr/bin/python3
"""Reference residuals of the ANOVA model's residual charts, from statsmodels.

Run by hand (Debian's python3-statsmodels, python3-pandas, python3-numpy):
    /usr/bin/python3 tests/analysis/data/anova_residuals.py > tests/analysis/data/anova_residuals.json
The test reads the committed output; this script is not part of the build.

Each study lists its runs' level codes (study factors 1, 2, 3) and its data
by run and replication (null: missing). Residuals are listed for every good
observation, run by run and replication by replication:
  unblocked: the OLS fit of y ~ C(run) on the observations, whose fitted
    value is the run's average;
  blocked:   the additive model of treatment (factor 1) and block (factor 2)
    fitted by OLS to the run averages, avg ~ C(f1) + C(f2), one row per run
    with an average; the residual is the observation less its run's fitted
    value; a run without any observation is left out of the fit;
  latin:     the same with the columns, avg ~ C(f1) + C(f2) + C(f3).
Observations are single-precision values; the fits are in double precision.
"""
import json
import warnings

import numpy as np
import pandas as pd
import statsmodels.formula.api as smf


def single(x):
    return float(np.float32(x))


def unblocked(study):
    rows = [(r + 1, k + 1, single(y))
            for r, obs in enumerate(study["data"]) for k, y in enumerate(obs) if y is not None]
    df = pd.DataFrame(rows, columns=["run", "rep", "y"])
    fit = smf.ols("y ~ C(run)", data=df).fit()
    return [[int(r), int(k), float(e)] for r, k, e in zip(df["run"], df["rep"], fit.resid)]


def additive(study, formula):
    avgs = []
    for r, obs in enumerate(study["data"]):
        good = [single(y) for y in obs if y is not None]
        if good:
            avgs.append([r + 1] + study["runs"][r] + [single(sum(good) / len(good))])
    cols = ["run"] + ["f%d" % (i + 1) for i in range(len(study["runs"][0]))] + ["avg"]
    df = pd.DataFrame(avgs, columns=cols)
    fit = smf.ols(formula, data=df).fit()
    predicted = dict(zip(df["run"], fit.fittedvalues))
    out = []
    for r, obs in enumerate(study["data"]):
        for k, y in enumerate(obs):
            if y is not None:
                out.append([r + 1, k + 1, single(y) - float(predicted[r + 1])])
    return out


def main():
    warnings.simplefilter("ignore")
    rng = np.random.default_rng(20261214)

    def values(n, reps, base):
        return [[round(float(base + 3 * (i % 3) + rng.normal(0, 1)), 2) for _ in range(reps)]
                for i in range(n)]

    # A 2^2 with three replications, run 2's second observation missing.
    plain = {"runs": [[1, 1], [2, 1], [1, 2], [2, 2]], "reps": 3, "data": values(4, 3, 20)}
    plain["data"][1][1] = None
    # Three treatments in three blocks, two replications: run 5 has one
    # observation, run 9 none.
    blocked = {"runs": [[t, b] for b in (1, 2, 3) for t in (1, 2, 3)], "reps": 2,
               "data": values(9, 2, 40)}
    blocked["data"][4][1] = None
    blocked["data"][8] = [None, None]
    # A 3 x 3 Latin square, one replication.
    square = [[1, 2, 3], [2, 3, 1], [3, 1, 2]]
    latin = {"runs": [[square[r][c], r + 1, c + 1] for r in range(3) for c in range(3)], "reps": 1,
             "data": values(9, 1, 60)}

    out = {
        "source": "statsmodels OLS",
        "studies": {
            "plain": dict(plain, residuals=unblocked(plain)),
            "blocked": dict(blocked, residuals=additive(blocked, "avg ~ C(f1) + C(f2)")),
            "latin": dict(latin, residuals=additive(latin, "avg ~ C(f1) + C(f2) + C(f3)")),
        },
    }
    lines = ['{"source": %s,' % json.dumps(out["source"]), ' "studies": {']
    lines.append(",\n".join('  "%s": %s' % (k, json.dumps(v)) for k, v in out["studies"].items()))
    lines.append(" }\n}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
