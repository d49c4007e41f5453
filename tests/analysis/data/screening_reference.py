#!/usr/bin/python3
"""Reference values of the contrast screening charts, from statsmodels.

Run by hand (Debian's python3-statsmodels, python3-pandas, python3-numpy):
    /usr/bin/python3 tests/analysis/data/screening_reference.py > tests/analysis/data/screening_reference.json
The test reads the committed output; this script is not part of the build.

The study is a 2^4 full factorial in standard order (factor A changing
fastest), two replications, data by run and replication (single-precision
values). Contrast words are the 15 products of the +-1 codes of A..D, in
the order A, B, AB, C, AC, BC, ABC, D, ... (standard order).

complete: an OLS fit of y on the 15 +-1 coded products (full interaction
  model): effect = 2 x coefficient; SS(C) from anova_lm (type I; the columns
  are orthogonal, so the order does not matter).
missing:  the same data with run 3's second observation missing. The
  contrast of run averages, weighted by each run's observations, is the
  single-df contrast of the cell means of y ~ C(run) - 1:
  SS(C) = F x MSE of its f_test, and the effect = 2 x sum(c ybar) / sum|c|.
normal:   plotting positions of n effects, R's ppoints(n, a = 0.5):
  (rank - 0.5) / n.
dropped:  the same data with the second observation of runs 2, 3, 7 and 12
  missing, the measure per run the standard deviation (sd) or the
  mean-square deviation about the target 50 (msd = (50 - mean)^2 + sd^2):
  runs with one observation have neither and are left out (pandas
  groupby, std with ddof 1, dropna). Per contrast, over the runs left:
  effect = the mean of the measure at +1 minus its mean at -1 (pandas group
  means by the contrast's sign); ss = the explained sum of squares of an
  OLS fit of the runs' measure on a constant and the contrast centred on
  the runs left (statsmodels OLS, ess).
"""
import itertools
import json

import numpy as np
import pandas as pd
import statsmodels.api as sm
import statsmodels.formula.api as smf
from statsmodels.stats.anova import anova_lm


def single(x):
    return float(np.float32(x))


def words():
    out = []
    for n in range(1, 16):
        out.append("".join("ABCD"[i] for i in range(4) if n >> i & 1))
    return out


def design():
    runs = []
    for r in range(16):
        runs.append([(r >> i & 1) * 2 - 1 for i in range(4)])
    return np.array(runs, dtype=float)


def main():
    codes = design()
    rng = np.random.RandomState(20261214)
    data = []
    for a, b, c, d in codes:
        base = 50 + 3 * a - 2 * b + 1.5 * a * b + 0.5 * c + 0.25 * a * c * d
        data.append([single(round(base + rng.normal(0, 1), 1)) for _ in range(2)])

    ws = words()
    def column(word):
        v = np.ones(16)
        for letter in word:
            v = v * codes[:, "ABCD".index(letter)]
        return v

    rows = []
    for r in range(16):
        for k in range(2):
            row = {"y": data[r][k], "run": r + 1}
            for w in ws:
                row[w] = column(w)[r]
            rows.append(row)
    df = pd.DataFrame(rows)
    formula = "y ~ " + " + ".join(ws)
    fit = smf.ols(formula, data=df).fit()
    table = anova_lm(fit, typ=1)
    complete = {w: {"effect": 2 * fit.params[w], "ss": table.loc[w, "sum_sq"]} for w in ws}

    # Run 3's second observation missing.
    dm = df.drop(index=[2 * 2 + 1]).reset_index(drop=True)[["y", "run"]]
    cells = smf.ols("y ~ C(run) - 1", data=dm).fit()
    means = dm.groupby("run")["y"].mean().values
    missing = {}
    for w in ws:
        c = column(w)
        t = cells.f_test(c.reshape(1, -1))
        ss = float(np.asarray(t.fvalue).item()) * cells.mse_resid
        missing[w] = {"effect": 2 * float(c @ means) / float(np.abs(c).sum()), "ss": ss}

    n = len(ws)
    normal = [(r - 0.5) / n for r in range(1, n + 1)]

    # Runs 2, 3, 7 and 12 measured once.
    singles = [2, 3, 7, 12]
    dd = df[["y", "run"]].drop(index=[2 * (r - 1) + 1 for r in singles])
    per_run = dd.groupby("run")["y"].agg(["mean", "std"])
    per_run["sd"] = per_run["std"]
    per_run["msd"] = (50 - per_run["mean"]) ** 2 + per_run["std"] ** 2
    dropped = {"singles": singles, "target": 50}
    for measure in ("sd", "msd"):
        m = per_run[measure].dropna()
        out = {}
        for w in ws:
            c = pd.Series(column(w), index=range(1, 17)).loc[m.index]
            means = m.groupby(c).mean()
            centred = sm.add_constant((c - c.mean()).values)
            ess = sm.OLS(m.values, centred).fit().ess
            out[w] = {"effect": float(means[1.0] - means[-1.0]), "ss": float(ess)}
        dropped[measure] = out

    json.dump({"data": data, "words": ws, "complete": complete, "missing": missing,
               "missingRun": 3, "missingRep": 2, "normal": normal, "dropped": dropped},
              fp=__import__("sys").stdout,
              indent=1)


if __name__ == "__main__":
    main()
