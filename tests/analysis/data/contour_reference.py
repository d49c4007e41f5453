#!/usr/bin/python3
# Reference crossings of the contour tracing test, computed with
# scikit-image's marching squares (skimage.measure.find_contours, Debian's
# python3-skimage). Run by hand; writes contour_reference.json beside it:
#   /usr/bin/python3 tests/analysis/data/contour_reference.py
#
# The surface has a peak (a ring around it) and a saddle (lines from border
# to border), sampled as single-precision values at the 21 x 21 corners of a
# 20 x 20 grid over x, y = 0 .. 20. One level equals a corner's value.
import json
import math
import os

import numpy as np
from skimage import measure

N = 21


def surface(x, y):
    u = (x - 10.0) / 10.0
    v = (y - 10.0) / 10.0
    peak = 3.0 * math.exp(-((u - 0.45) ** 2 + (v - 0.45) ** 2) / 0.08)
    return peak + 1.5 * (u + 0.2) * (v + 0.3)


z = np.array([[surface(x, y) for x in range(N)] for y in range(N)], dtype=np.float32)
corner = float(z[4, 15])  # a corner value used as a level
levels = [float(np.float32(v)) for v in (-1.0, -0.3, 0.2, 0.7, 1.6, 2.4)] + [corner]

out = {
    "source": "skimage.measure.find_contours " + __import__("skimage").__version__,
    "z": [[float(v) for v in row] for row in z],  # z[y][x]
    "corner": [15, 4],
    "levels": [],
}
for level in levels:
    lines = []
    for c in measure.find_contours(z.astype(np.float64), level):
        pts = [[float(col), float(row)] for row, col in c]  # (x, y)
        closed = bool(np.allclose(c[0], c[-1]))
        lines.append({"closed": closed, "points": pts})
    out["levels"].append({"level": level, "lines": lines})

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "contour_reference.json"), "w") as f:
    json.dump(out, f, indent=1)
