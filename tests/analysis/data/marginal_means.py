#!/usr/bin/python3
"""Reference values of the marginal means plot, from pandas.

Run by hand (Debian's python3-pandas, python3-numpy):
    /usr/bin/python3 tests/analysis/data/marginal_means.py > tests/analysis/data/marginal_means.json
The test reads the committed output; this script is not part of the build.

The study: factor A of three levels, factor B of two, the six runs of the
full factorial then two centre runs (codes 0), two replications; run 2 has
one observation only, so no standard deviation. Contrasts: A linear
(-1, 0, 1 by A's level, 0 at the centre) and B (-1, 1, 0 at the centre).
Each run's average and standard deviation (ddof 1; none with fewer than two
observations) count once: the level means are pandas group means of those
run statistics, NaN left out; centre runs count in no factor level but in
the contrasts' value 0.
"""
import json
import sys

import numpy as np
import pandas as pd

RUNS = [(1, 1), (2, 1), (3, 1), (1, 2), (2, 2), (3, 2), (0, 0), (0, 0)]
DATA = [[10.0, 12.0], [14.5, None], [17.0, 18.5], [11.0, 14.0], [15.0, 16.0],
        [21.0, 19.0], [15.5, 16.5], [15.0, 17.5]]


def single(x):
    return float(np.float32(x))


def main():
    rows = []
    for r, ((a, b), obs) in enumerate(zip(RUNS, DATA), start=1):
        ys = pd.Series([single(v) for v in obs if v is not None], dtype="float64")
        rows.append({"run": r, "A": a, "B": b,
                     "Alin": {1: -1, 2: 0, 3: 1, 0: 0}[a], "Bc": {1: -1, 2: 1, 0: 0}[b],
                     "avg": ys.mean(), "sd": ys.std(ddof=1) if len(ys) > 1 else np.nan})
    runs = pd.DataFrame(rows)

    def means(col, stat, levels):
        g = runs[runs[col].isin(levels)].groupby(col)[stat].mean()
        return [None if pd.isna(g.get(v, np.nan)) else float(g[v]) for v in levels]

    out = {"runs": RUNS, "data": DATA, "main": {}, "contrasts": {}}
    for stat in ("avg", "sd"):
        out["main"][stat] = means("A", stat, [1, 2, 3]) + means("B", stat, [1, 2])
        out["contrasts"][stat] = means("Alin", stat, [-1, 0, 1]) + means("Bc", stat, [-1, 0, 1])
    json.dump(out, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
