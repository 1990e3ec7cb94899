#!/usr/bin/python3
"""Writes tests/series3d/data/contour_reference.txt: three height grids, levels off the grid
values, and the contour lines an independent contouring library traces for them (Debian's
python3-contourpy). The contour tests read the file; run this again only to change the grids.

Format, whitespace-separated: per grid "grid NAME", "x N values", "z N values", "y values"
(N of z rows of N of x values, X fastest), "levels N values", then per level "level VALUE
LINES" and per line "line POINTS x z x z ...". Numbers are written so that they read back
exactly."""

import math
import os
import sys

import contourpy
import numpy as np


def cone():
    x = np.arange(1.0, 22.0)
    z = np.arange(1.0, 22.0)
    y = np.array([[10 - math.hypot(xi - 11, zi - 11) for xi in x] for zi in z])
    return x, z, y, [1.3, 3.7, 6.1, 8.45]


def bumps():
    x = np.arange(1.0, 21.0)
    z = np.arange(1.0, 21.0)

    def h(xi, zi):
        return math.exp(-((xi - 7.3) ** 2 + (zi - 10.4) ** 2) / 8) + math.exp(-((xi - 12.8) ** 2 + (zi - 9.7) ** 2) / 8)

    y = np.array([[h(xi, zi) for xi in x] for zi in z])
    return x, z, y, [0.1, 0.33, 0.55, 0.74, 0.79, 0.93]


def waves():
    x = np.array([i + 0.3 * math.sin(i * 1.7) for i in range(16)])
    z = np.array([0.5 * j for j in range(14)])
    y = np.array([[math.sin(xi) * math.cos(zi) + 0.05 * xi for xi in x] for zi in z])
    return x, z, y, [-0.7, -0.33, 0.05, 0.41, 0.77]


def number(v):
    return repr(float(v))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_path = os.path.join(here, "..", "tests", "series3d", "data", "contour_reference.txt")
    lines = []
    for name, make in (("cone", cone), ("bumps", bumps), ("waves", waves)):
        x, z, y, levels = make()
        gen = contourpy.contour_generator(x, z, y, name="serial", line_type=contourpy.LineType.Separate)
        lines.append("grid " + name)
        lines.append("x %d %s" % (len(x), " ".join(number(v) for v in x)))
        lines.append("z %d %s" % (len(z), " ".join(number(v) for v in z)))
        lines.append("y " + " ".join(number(v) for v in y.ravel()))
        lines.append("levels %d %s" % (len(levels), " ".join(number(v) for v in levels)))
        for level in levels:
            traced = gen.lines(level)
            lines.append("level %s %d" % (number(level), len(traced)))
            for line in traced:
                lines.append("line %d %s" % (len(line), " ".join(number(v) for p in line for v in p)))
    tmp = out_path + ".tmp"
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, out_path)
    print("wrote", os.path.normpath(out_path), "with contourpy", contourpy.__version__, file=sys.stderr)


if __name__ == "__main__":
    main()
