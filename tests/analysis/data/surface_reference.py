#!/usr/bin/python3
"""Reference values of the response-surface net and the scattergram: the
fitted model's predictions, computed with statsmodels OLS (fit, then
predict). Run by hand from this folder (Debian's python3-statsmodels):
    /usr/bin/python3 surface_reference.py > surface_reference.json
The tests read the committed output; this script is not part of the build.

net: study a of ../../stats/data/regress_reference.json (a 2^3 with three
  centre runs, two replications; Temp 150/200, Time 10/20, Speed 1/3),
  the model 0, A, B, C, AB, AC, BC, A^2 fitted in coded units and in the
  factors' own units; Speed held at 2.5, the net over Temp (x) and Time (y)
  at the default net size 10: the prediction at every node
  (xmin + i (xmax - xmin) / 10, ymin + j (ymax - ymin) / 10), i, j = 0 .. 10,
  as z[j][i].
scatter: Temp at 10/20/30/40 (fastest) and Time at 1/2, 8 runs of two
  replications, data made here once; the model 0, A, A^2, B with Time held
  at 1.5, coded and uncoded: the prediction at the 101 curve points
  10 + 0.3 k, k = 0 .. 100.
square_only: study a again, the model 0, B, C, A^2 (Temp only in its
  square), coded and uncoded, on the net over Time (x, 10 .. 20) and a
  second factor (y) at the default net size: "axis" with Temp free
  (y, 150 .. 200) and Speed held at 2.5, "held" with Temp held at 160 and
  Speed free (y, 1 .. 3); z[j][i] as for net.
As the program fits: observations are single-precision values widened to
double; coded units are 2 (x - mean of the levels) / (largest - smallest),
a centre run taking 0; a centre run's natural setting is midway between
levels 1 and 2.
"""
import json

import numpy as np
import statsmodels.api as sm

NET_TERMS = ["0", "1", "2", "3", "1,2", "1,3", "2,3", "1,1"]
SCATTER_TERMS = ["0", "1", "1,1", "2"]
SQUARE_TERMS = ["0", "2", "3", "1,1"]


def single(x):
    return float(np.float32(x))


def coded(levels, x):
    lo, hi = min(levels), max(levels)
    return 2.0 * (x - sum(levels) / len(levels)) / (hi - lo)


def setting(levels, code):
    if code == 0:
        return (levels[0] + levels[1]) / 2.0
    return float(levels[code - 1])


def row(terms, values):
    out = []
    for t in terms:
        v = 1.0
        if t != "0":
            for k in t.split(","):
                v *= values[int(k) - 1]
        out.append(v)
    return out


def fit(study, terms, use_coded):
    levels, runs, data = study["levels"], study["runs"], study["data"]
    x, y = [], []
    for run, obs in zip(runs, data):
        values = [setting(levels[f], run[f]) for f in range(len(levels))]
        if use_coded:
            values = [coded(levels[f], v) for f, v in enumerate(values)]
        for v in obs:
            if v is not None:
                x.append(row(terms, values))
                y.append(single(v))
    return sm.OLS(np.array(y), np.array(x)).fit()


def predict(model, study, terms, use_coded, points):
    levels = study["levels"]
    rows = []
    for values in points:
        if use_coded:
            values = [coded(levels[f], v) for f, v in enumerate(values)]
        rows.append(row(terms, values))
    return [float(v) for v in model.predict(np.array(rows))]


def net_case(study, use_coded):
    levels = study["levels"]
    n = 10
    xs = [levels[0][0] + i * (levels[0][-1] - levels[0][0]) / n for i in range(n + 1)]
    ys = [levels[1][0] + j * (levels[1][-1] - levels[1][0]) / n for j in range(n + 1)]
    model = fit(study, NET_TERMS, use_coded)
    z = [predict(model, study, NET_TERMS, use_coded, [[x, y, 2.5] for x in xs]) for y in ys]
    return {"coded": use_coded, "terms": NET_TERMS, "held": 2.5, "z": z}


def square_case(study, use_coded):
    n = 10
    model = fit(study, SQUARE_TERMS, use_coded)
    xs = [10 + i * 10 / n for i in range(n + 1)]
    temps = [150 + j * 50 / n for j in range(n + 1)]
    speeds = [1 + j * 2 / n for j in range(n + 1)]
    axis = [predict(model, study, SQUARE_TERMS, use_coded, [[t, x, 2.5] for x in xs])
            for t in temps]
    held = [predict(model, study, SQUARE_TERMS, use_coded, [[160, x, v] for x in xs])
            for v in speeds]
    return {"coded": use_coded, "terms": SQUARE_TERMS, "axis": {"held": 2.5, "z": axis},
            "held": {"held": 160, "z": held}}


def scatter_study(rng):
    levels = [[10, 20, 30, 40], [1, 2]]
    runs = [[1 + (i % 4), 1 + i // 4] for i in range(8)]
    data = []
    for a, b in runs:
        x = levels[0][a - 1]
        mean = 20 + 0.5 * x - 0.008 * x * x + 1.5 * (b - 1.5) * 2
        data.append([round(mean + rng.normal(0.0, 0.4), 2) for _ in range(2)])
    return {"levels": levels, "runs": runs, "reps": 2, "data": data}


def scatter_case(study, use_coded):
    model = fit(study, SCATTER_TERMS, use_coded)
    xs = [10 + 0.3 * k for k in range(101)]
    curve = predict(model, study, SCATTER_TERMS, use_coded, [[x, 1.5] for x in xs])
    return {"coded": use_coded, "terms": SCATTER_TERMS, "held": 1.5, "curve": curve}


def main():
    a = json.load(open("../../stats/data/regress_reference.json"))["studies"]["a"]
    scatter = scatter_study(np.random.default_rng(20261214))
    out = {
        "source": "statsmodels OLS predict",
        "net": [net_case(a, True), net_case(a, False)],
        "scatter_study": scatter,
        "scatter": [scatter_case(scatter, True), scatter_case(scatter, False)],
        "square_only": [square_case(a, True), square_case(a, False)],
    }
    # One case per line.
    lines = ['{"source": %s,' % json.dumps(out["source"])]
    lines.append(' "scatter_study": %s,' % json.dumps(out["scatter_study"]))
    keys = ("net", "scatter", "square_only")
    for key in keys:
        lines.append(' "%s": [' % key)
        lines.append(",\n".join("  " + json.dumps(c) for c in out[key]))
        lines.append(" ]" + ("," if key != keys[-1] else ""))
    lines.append("}")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
