#!/usr/bin/env python3
"""Moves and star thresholds for every level from the bot's games.

  tune.py PROBE_JSON SUMMARY OUT

PROBE_JSON is level-report's report.json for levels generated with
`levelgen --generous` (so the bot never runs out); SUMMARY is
`levelgen --summary` output (each level's tension); OUT is the tuning file
levelgen reads. The bot plays the same shots whatever its supply, so the
moves a game used are the generous supply less the moves it had to spare.
A level gets the most moves any of its games used plus a slack that shrinks
as the level's tension grows (the hard levels have the least to spare), and
two more on the first twenty. Its thresholds come from the winning scores
that supply would have given (the bonus is 500 a move left): one star for
any win, two at the 60th and three at the 90th percentile.
"""
import json
import math
import re
import sys

BONUS = 500  # points per bubble left at the win


def percentile(values, p):
    values = sorted(values)
    rank = max(1, min(len(values), math.ceil(p * len(values))))
    return values[rank - 1]


def floor_to(v, step):
    return int(v // step * step)


def main():
    probe_path, summary_path, out_path = sys.argv[1:4]
    tension = {}
    for line in open(summary_path):
        m = re.match(r"\s*(\d+) .* tension ([0-9.]+) ", line)
        if m:
            tension[int(m.group(1))] = float(m.group(2))
    probe = json.load(open(probe_path))
    lines = ["# level moves star1 star2 star3 (written by tools/levelgen/tune.py from the bot's games)"]
    unwon = []
    for lv in probe["levels"]:
        level, supply = lv["level"], lv["moves"]
        bot = lv["bot"]["standard"]
        if bot["wins"] < bot["games"] or not bot["spare"]:
            unwon.append("%d (%d of %d won)" % (level, bot["wins"], bot["games"]))
        if not bot["spare"]:
            continue
        used = [supply - s for s in bot["spare"]]
        play = [score - BONUS * s for score, s in zip(bot["scores"], bot["spare"])]
        slack = max(1, round(4 - 4 * tension.get(level, 0.5)))
        if level <= 20:
            slack += 2
        moves = max(used) + slack
        final = [p + BONUS * (moves - u) for p, u in zip(play, used)]
        star1 = floor_to(min(final), 50)
        star2 = max(star1, floor_to(percentile(final, 0.6), 50))
        star3 = max(star2, floor_to(percentile(final, 0.9), 50))
        lines.append("%d %d %d %d %d" % (level, moves, star1, star2, star3))
    open(out_path, "w").write("\n".join(lines) + "\n")
    if unwon:
        print("tune.py: the bot did not win every game of levels " + ", ".join(unwon), file=sys.stderr)
    print("tune.py: wrote %d levels to %s" % (len(lines) - 1, out_path))
    return 1 if unwon else 0


if __name__ == "__main__":
    sys.exit(main())
