#!/usr/bin/env python3
"""Checks a screenshot shows the screen the game says it shows: at each
control the game reports on screen (the state dump's controlsAt), or at a
given window position, the colour drawn there must be of the named family.

  screen_check.py [--letterbox WxH+X+Y] SHOT.png STATE.json CHECK...
  CHECK: NAME=FAMILY      the control NAME is drawn in FAMILY at its position
         X,Y=FAMILY       the pixels around X,Y are of FAMILY
         X,Y!=FAMILY      ... are not
  FAMILY: red orange yellow green blue violet grey (little saturated colour)
--letterbox WxH+X+Y: the game's 540 x 960 screen is drawn letterboxed in a
window of WxH whose top left is at X,Y of the screenshot; control positions
are mapped into it (positions given as X,Y are the screenshot's own).
Exits 1 naming every check that failed, with the colours seen.
"""
import colorsys
import json
import subprocess
import sys

DESIGN = (540, 960)  # the game's screen, in the pixels controlsAt uses
HALF_W, HALF_H = 26, 28  # the patch looked at: wide enough to pass a label's letters


def load_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, max value
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def family_counts(image, x, y):
    width, height, pixels = image
    counts = {}
    total = 0
    for py in range(max(0, y - HALF_H), min(height, y + HALF_H)):
        for px in range(max(0, x - HALF_W), min(width, x + HALF_W)):
            i = 3 * (py * width + px)
            r, g, b = (c / 255 for c in pixels[i:i + 3])
            h, s, v = colorsys.rgb_to_hsv(r, g, b)
            total += 1
            if s < 0.35 or v < 0.3:
                continue
            deg = h * 360
            name = ("red" if deg < 15 or deg >= 345 else "orange" if deg < 45 else "yellow" if deg < 65 else
                    "green" if deg < 170 else "blue" if deg < 260 else "violet")
            counts[name] = counts.get(name, 0) + 1
    return counts, total


def family(image, x, y):
    counts, total = family_counts(image, x, y)
    if not counts or sum(counts.values()) < 0.3 * total:
        return "grey", counts
    return max(counts, key=counts.get), counts


def main():
    args = sys.argv[1:]
    scale, left, top = 1.0, 0.0, 0.0
    if args[:1] == ["--letterbox"] and len(args) > 1:
        size, x0, y0 = (args[1].split("+") + ["0", "0"])[:3]
        w, h = (int(v) for v in size.split("x"))
        scale = min(w / DESIGN[0], h / DESIGN[1])
        left, top = int(x0) + (w - DESIGN[0] * scale) / 2, int(y0) + (h - DESIGN[1] * scale) / 2
        args = args[2:]
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    image = load_ppm(args[0])
    state = json.load(open(args[1]))
    at = {name: (round(left + x * scale), round(top + y * scale)) for name, (x, y) in state.get("controlsAt", {}).items()}
    failures = []
    for check in args[2:]:
        negate = "!=" in check
        where, want = check.split("!=" if negate else "=")
        if "," in where:
            x, y = (int(v) for v in where.split(","))
        elif where in at:
            x, y = at[where]
        else:
            failures.append(f"{where}: not on screen (controls: {sorted(at)})")
            continue
        seen, counts = family(image, x, y)
        if (seen == want) == negate:
            failures.append(f"{check}: {seen} at {x},{y} ({counts})")
    for f in failures:
        print(f"screen_check {args[0]}: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
