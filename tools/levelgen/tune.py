#!/usr/bin/env python3
"""Moves and star thresholds for every level from the bot's games.

  tune.py moves SUMMARY TUNING PROBE_JSON...
      Each PROBE_JSON is level-report's report.json for levels written by
      `levelgen --generous` (so the bot never runs out), the games of a level
      in all of them taken together; SUMMARY is
      `levelgen --summary` output (each level's tension). The bot plays the
      same shots whatever its supply, so the moves a game used are the
      generous supply less the moves it had to spare. A level gets the most
      moves any of its games used and a fifth more (a game on another seed
      may need that much more: the colours come in another order), plus a
      slack that shrinks as the level's tension grows (the hard levels have
      the least to spare), and two more on the first twenty. Stars already in
      TUNING are kept.

  tune.py stars CHECK_JSON TUNING
      CHECK_JSON is report.json for the levels as written with TUNING's moves.
      Every level whose win rate is under its goal (all games on the first
      twenty, nineteen in twenty after, above the 90 % bar) gets more moves,
      and the script exits 3 so the caller plays those levels again. Every other level gets star
      thresholds from its winning scores: one star for any win (the first
      threshold only places the star on the bar, at the lowest win), two at
      the 60th and three at the 90th percentile.

  tune.py redraw CHECK_JSON TUNING
      Every level of CHECK_JSON still under its goal is drawn another way
      (its variant, the sixth number, goes up by one) and loses its measured
      moves and stars, to be measured again; prints "redraw L..." for them.

TUNING lines are "level moves star1 star2 star3 [variant]"; moves 0 and
stars 0 0 0 mean "not measured yet" and levelgen keeps its estimate.
"""
import json
import math
import re
import sys

HEADER = "# level moves star1 star2 star3 variant (written by tools/levelgen/tune.py from the bot's games)"


def fail(message):
    print("tune.py: " + message, file=sys.stderr)
    sys.exit(2)


def load_json(path):
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        fail("cannot read %s: %s" % (path, e))
    if not isinstance(data, dict) or not isinstance(data.get("levels"), list):
        fail("%s is not a level-report report.json (no \"levels\" list)" % path)
    return data


def standard(level_entry, path):
    try:
        return level_entry["level"], level_entry["moves"], level_entry["bot"]["standard"]
    except (KeyError, TypeError):
        fail("%s: a level entry without level, moves and a standard bot result" % path)


def read_tuning(path):
    table = {}
    try:
        lines = open(path).read().splitlines()
    except FileNotFoundError:
        return table
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split()
        try:
            values = [int(p) for p in parts]
        except ValueError:
            values = []
        if len(values) == 5:
            values.append(0)
        if len(values) != 6:
            fail("%s line %d: expected \"level moves star1 star2 star3 [variant]\"" % (path, number))
        table[values[0]] = values[1:]
    return table


def write_tuning(path, table):
    lines = [HEADER] + ["%d %d %d %d %d %d" % tuple([lv] + table[lv]) for lv in sorted(table)]
    open(path, "w").write("\n".join(lines) + "\n")


def percentile(values, p):
    values = sorted(values)
    rank = max(1, min(len(values), math.ceil(p * len(values))))
    return values[rank - 1]


def floor_to(v, step):
    return int(v // step * step)


def goal(level):
    return 1.0 if level <= 20 else 0.95


def merged_probes(paths):
    levels = {}
    for path in paths:
        for entry in load_json(path)["levels"]:
            level, supply, bot = standard(entry, path)
            have = levels.setdefault(level, {"supply": supply, "games": 0, "wins": 0, "spare": []})
            if have["supply"] != supply:
                fail("%s: level %d has %d moves, another probe had %d" % (path, level, supply, have["supply"]))
            have["games"] += bot["games"]
            have["wins"] += bot["wins"]
            have["spare"] += bot["spare"]
    return levels


def moves_mode(summary_path, tuning_path, probe_paths):
    tension = {}
    try:
        for line in open(summary_path):
            m = re.match(r"\s*(\d+) .* tension ([0-9.]+) ", line)
            if m:
                tension[int(m.group(1))] = float(m.group(2))
    except OSError as e:
        fail("cannot read %s: %s" % (summary_path, e))
    table = read_tuning(tuning_path)
    unwon = []
    for level, bot in sorted(merged_probes(probe_paths).items()):
        supply = bot["supply"]
        if bot["wins"] < bot["games"] or not bot["spare"]:
            unwon.append("%d (%d of %d won)" % (level, bot["wins"], bot["games"]))
        if not bot["spare"]:
            continue
        used = [supply - s for s in bot["spare"]]
        slack = max(1, round(4 - 4 * tension.get(level, 0.5)))
        if level <= 20:
            slack += 2
        row = table.setdefault(level, [0, 0, 0, 0, 0])
        row[0] = math.ceil(1.2 * max(used)) + slack
    write_tuning(tuning_path, table)
    if unwon:
        print("tune.py: the bot did not win every game of levels " + ", ".join(unwon), file=sys.stderr)
    print("tune.py: moves in %s" % tuning_path)
    return 1 if unwon else 0


def stars_mode(check_path, tuning_path):
    table = read_tuning(tuning_path)
    short = []
    for entry in load_json(check_path)["levels"]:
        level, moves, bot = standard(entry, check_path)
        if level not in table:
            table[level] = [moves, 0, 0, 0, 0]
        rate = bot["wins"] / max(1, bot["games"])
        if rate < goal(level):
            # A lost game ran out with its kits still up: a tenth more moves
            # for every lost game in ten, at least two.
            more = max(2, math.ceil((goal(level) - rate) * moves))
            table[level][0] = moves + more
            short.append("%d (%d of %d won, now %d moves)" % (level, bot["wins"], bot["games"], moves + more))
            continue
        scores = bot["scores"]
        star1 = floor_to(min(scores), 50)
        star2 = max(star1, floor_to(percentile(scores, 0.6), 50))
        star3 = max(star2, floor_to(percentile(scores, 0.9), 50))
        table[level][1:4] = [star1, star2, star3]
    write_tuning(tuning_path, table)
    if short:
        print("tune.py: under the goal, given more moves: " + ", ".join(short), file=sys.stderr)
        print("recheck " + " ".join(s.split()[0] for s in short))
        return 3
    print("tune.py: stars for every level in %s" % tuning_path)
    return 0


def redraw_mode(check_path, tuning_path):
    table = read_tuning(tuning_path)
    redrawn = []
    for entry in load_json(check_path)["levels"]:
        level, moves, bot = standard(entry, check_path)
        if bot["wins"] / max(1, bot["games"]) < goal(level):
            variant = table.get(level, [0, 0, 0, 0, 0])[4] + 1
            table[level] = [0, 0, 0, 0, variant]
            redrawn.append(level)
    # A level without measured moves keeps levelgen's estimate until probed.
    for level in redrawn:
        table[level][0] = 0
    write_tuning(tuning_path, {lv: row for lv, row in table.items()})
    if redrawn:
        print("redraw " + " ".join(str(lv) for lv in redrawn))
    return 0


def main():
    if len(sys.argv) >= 5 and sys.argv[1] == "moves":
        return moves_mode(sys.argv[2], sys.argv[3], sys.argv[4:])
    if len(sys.argv) == 4 and sys.argv[1] == "stars":
        return stars_mode(*sys.argv[2:4])
    if len(sys.argv) == 4 and sys.argv[1] == "redraw":
        return redraw_mode(*sys.argv[2:4])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
