#!/usr/bin/python3
"""Reference for the optimiser: the best value of a fitted quadratic over a
dense grid, computed with numpy. Run by hand from this folder:
    /usr/bin/python3 optimiser_reference.py > optimiser_reference.json

Study b of tests/stats/data/regress_reference.json (Temp 150/175/200,
Time 10/20, Speed 1/3, two replications) is fitted by least squares with the
terms of each case, in the factors' own units or coded (2 (x - mean) /
(max - min)); the coefficients, rounded to single precision, are the model.
Each case's equation is evaluated on a grid of 2001 points per factor over
the factors' level ranges; for MAX, MIN and a number the best value and its
point are written with the tolerance the optimiser is held to: the model's
largest change over one second-pass cell (range / N^2, N = 20) along every
factor together (the derivative of a quadratic is affine, so its largest
size over the box is at a corner)."""

import itertools
import json

import numpy as np

STUDY = json.load(open("../../stats/data/regress_reference.json"))["studies"]["b"]
LEVELS = [np.array(l, dtype=float) for l in STUDY["levels"]]
N = 20
POINTS = 2001


def coder(f, coded):
    lv = LEVELS[f]
    if not coded:
        return lambda x: x
    mean, span = lv.mean(), lv.max() - lv.min()
    return lambda x: 2.0 * (x - mean) / span


def term_value(term, xs):
    v = 1.0
    for k in term:
        v = v * xs[k - 1]
    return v


def fit(terms, coded):
    rows, y = [], []
    for run, data in zip(STUDY["runs"], STUDY["data"]):
        x = [coder(f, coded)(LEVELS[f][run[f] - 1]) for f in range(3)]
        for v in data:
            rows.append([term_value(t, x) for t in terms])
            y.append(float(np.float32(v)))
    beta = np.linalg.lstsq(np.array(rows), np.array(y), rcond=None)[0]
    return [float(np.float32(b)) for b in beta]


def model(terms, beta, coded, nfac):
    codes = [coder(f, coded) for f in range(nfac)]

    def z(*axes):
        xs = [codes[f](axes[f]) for f in range(nfac)]
        return sum(b * term_value(t, xs) for t, b in zip(terms, beta))

    return z


def derivative_bound(terms, beta, coded, nfac):
    """Largest |dz/dx_f| over the box, in actual units, for each factor f."""
    codes = [coder(f, coded) for f in range(nfac)]
    slope = [codes[f](1.0) - codes[f](0.0) for f in range(nfac)]
    out = []
    for f in range(nfac):
        best = 0.0
        for corner in itertools.product(*[(LEVELS[g].min(), LEVELS[g].max()) for g in range(nfac)]):
            xs = [codes[g](corner[g]) for g in range(nfac)]
            d = 0.0
            for t, b in zip(terms, beta):
                for i, k in enumerate(t):
                    if k - 1 == f:
                        rest = t[:i] + t[i + 1:]
                        d += b * term_value(rest, xs) * slope[f]
            best = max(best, abs(d))
        out.append(best)
    return out


def grid_search(z, nfac):
    axes = [np.linspace(LEVELS[f].min(), LEVELS[f].max(), POINTS) for f in range(nfac)]
    found = {"max": (-np.inf, None), "min": (np.inf, None)}
    # The first factor is looped, the others taken as a whole grid.
    rest = np.meshgrid(*axes[1:], indexing="ij")
    values = []
    for a in axes[0]:
        g = z(a, *rest)
        i, j = int(np.argmax(g)), int(np.argmin(g))
        if g.flat[i] > found["max"][0]:
            found["max"] = (float(g.flat[i]), [float(a)] + [float(r.flat[i]) for r in rest])
        if g.flat[j] < found["min"][0]:
            found["min"] = (float(g.flat[j]), [float(a)] + [float(r.flat[j]) for r in rest])
        values.append((float(g.min()), float(g.max())))
    return found, axes, rest


def nearest(z, axes, rest, t):
    best = (np.inf, None, None)
    for a in axes[0]:
        g = z(a, *rest)
        d = np.abs(g - t)
        i = int(np.argmin(d))
        if d.flat[i] < best[0]:
            best = (float(d.flat[i]), float(g.flat[i]), [float(a)] + [float(r.flat[i]) for r in rest])
    return best


def main():
    cases = []
    for name, terms in (("two factors", [[], [1], [2], [1, 2], [1, 1]]),
                        ("three factors", [[], [1], [2], [3], [1, 2], [1, 3], [2, 3], [1, 1]])):
        nfac = max(k for t in terms for k in t)
        for coded in (False, True):
            beta = fit(terms, coded)
            z = model(terms, beta, coded, nfac)
            found, axes, rest = grid_search(z, nfac)
            bound = derivative_bound(terms, beta, coded, nfac)
            ranges = [float(LEVELS[f].max() - LEVELS[f].min()) for f in range(nfac)]
            tol = sum(bound[f] * ranges[f] / N ** 2 for f in range(nfac))
            t = round((found["max"][0] + found["min"][0]) / 2 + 0.37, 2)
            dist, value, point = nearest(z, axes, rest, t)
            cases.append({
                "name": name + (" coded" if coded else ""),
                "terms": [",".join(str(k) for k in t) or "0" for t in terms],
                "flags": 2 if coded else 0,
                "beta": beta,
                "ranges": ranges,
                "tolerance": tol,
                "max": {"value": found["max"][0], "point": found["max"][1]},
                "min": {"value": found["min"][0], "point": found["min"][1]},
                "target": {"target": t, "value": value, "distance": dist, "point": point},
            })
    print(json.dumps({"source": "numpy %s, grid of %d points per factor" % (np.__version__, POINTS),
                      "net": N, "cases": cases}, indent=1))


if __name__ == "__main__":
    main()
