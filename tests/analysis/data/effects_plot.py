#!/usr/bin/python3
"""Reference values of the effects plot, from pandas.

Run by hand (Debian's python3-pandas, python3-numpy):
    /usr/bin/python3 tests/analysis/data/effects_plot.py > tests/analysis/data/effects_plot.json
The test reads the committed output; this script is not part of the build.

The study: factors A (three levels), B and C (two each), the twelve runs of
the full factorial (A changing fastest), two replications; run 5 lacks its
second observation and run 7 has none. The one-factor plot of A averages
the run averages at each level (each run once); the two-factor plot of A by
B averages the observations of each cell. Each is given for all data and
for the filter C = level 1.
"""
import json
import sys

import numpy as np
import pandas as pd


def single(x):
    return float(np.float32(x))


def main():
    runs, data = [], []
    for r in range(12):
        a, b, c = r % 3 + 1, r // 3 % 2 + 1, r // 6 + 1
        runs.append([a, b, c])
        base = 20 + 2 * a - 1.5 * b + 0.5 * c + 0.25 * a * b
        data.append([single(round(base + 0.3 * ((r * 7 + k * 3) % 5) - 0.6, 2)) for k in (1, 2)])
    data[4][1] = None
    data[6] = [None, None]

    obs = []
    for r, ((a, b, c), ys) in enumerate(zip(runs, data), start=1):
        for y in ys:
            if y is not None:
                obs.append({"run": r, "A": a, "B": b, "C": c, "y": y})
    obs = pd.DataFrame(obs)
    avgs = obs.groupby(["run", "A", "B", "C"], as_index=False)["y"].mean()

    out = {"runs": runs, "data": data}
    for name, keep in (("all", lambda d: d), ("c1", lambda d: d[d["C"] == 1])):
        one = keep(avgs).groupby("A")["y"].mean()
        two = keep(obs).groupby(["B", "A"])["y"].mean()
        out[name] = {"one": {str(k): float(v) for k, v in one.items()},
                     "two": {f"{b},{a}": float(v) for (b, a), v in two.items()},
                     "runs": {str(int(r)): float(v) for r, v in keep(avgs).set_index("run")["y"].items()}}
    json.dump(out, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
