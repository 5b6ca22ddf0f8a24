#!/usr/bin/env bash
# Regenerates the 300 puzzle levels and proves them with the bot:
#   1. builds the release game, levelgen and level-report;
#   2. levelgen --generous writes the levels with supply to spare into a
#      scratch copy of the assets, and the bot plays each at its standard
#      skill on PROBE seeds (the first twenty on four times as many) from
#      seed 1001 on;
#   3. tools/levelgen/tune.py turns the moves those games used into each
#      level's moves (tools/levelgen/tuning.txt) and levelgen writes the
#      levels with them;
#   4. the bot plays those levels on CHECK seeds from 2001 on; a level under
#      its goal (every game on the first twenty, nine in ten after) gets more
#      moves and is played again, up to four rounds; the winning scores give
#      the star thresholds;
#   5. levelgen writes the shipped levels (assets/levels/json/) and
#      level-report plays them on SEEDS seeds (from 1, a set no tuning saw)
#      at the SKILLS (standard and easy) and writes docs/levels/ (report.md,
#      report.csv, report.json, difficulty.png, atlas.png).
# Builds the release tools first unless --build names a folder that has them.
# Exits non-zero when a level stayed under its goal or the bot could not win
# a level even with moves to spare.
#   tools/prove-levels.sh [--no-generate] [--build DIR] [--probe-seeds N] [--check-seeds N] [--seeds N]
#                         [--jobs J] [--skills LIST]
# --no-generate keeps the level documents as they are and only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
build= probe=12 check=10 seeds=5 jobs=$(nproc) skills=standard,easy generate=1
usage() {
  echo "usage: tools/prove-levels.sh [--no-generate] [--build DIR] [--probe-seeds N] [--check-seeds N]" \
       "[--seeds N] [--jobs J] [--skills LIST]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case $1 in
    --no-generate) generate=0; shift ;;
    --build|--probe-seeds|--check-seeds|--seeds|--jobs|--skills)
      [ $# -ge 2 ] || { echo "prove-levels: $1 wants a value" >&2; usage; }
      case $1 in
        --build) build=$2 ;; --probe-seeds) probe=$2 ;; --check-seeds) check=$2 ;;
        --seeds) seeds=$2 ;; --jobs) jobs=$2 ;; --skills) skills=$2 ;;
      esac
      shift 2 ;;
    *) echo "prove-levels: unknown option $1" >&2; usage ;;
  esac
done
if [ -z "$build" ]; then
  build=build/release
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs" --target lanternpop levelgen level-report >/dev/null
fi
for tool in "$build/tools/levelgen" "$build/tools/level-report" "$build/lanternpop"; do
  [ -x "$tool" ] || { echo "prove-levels: $tool is missing; build first (cmake --build --preset release)" >&2; exit 1; }
done
game=$build/lanternpop report=$build/tools/level-report levelgen=$build/tools/levelgen
tuning=tools/levelgen/tuning.txt
status=0
if [ $generate -eq 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r assets "$work/generous"
  rm -rf "$work/generous/levels/json"
  "$levelgen" "$work/generous/levels/json" --generous --summary > "$work/summary.txt"
  "$report" --game "$game" --assets "$work/generous" --out "$work/probe" --first-seed 1001 \
    --seeds "$probe" --skills standard --jobs "$jobs" --no-atlas || true
  "$report" --game "$game" --assets "$work/generous" --out "$work/probe-first" --levels 1-20 \
    --first-seed $((1001 + probe)) --seeds $((3 * probe)) --skills standard --jobs "$jobs" --no-atlas || true
  python3 tools/levelgen/tune.py moves "$work/summary.txt" "$tuning" \
    "$work/probe/report.json" "$work/probe-first/report.json" || status=1

  cp -r assets "$work/check"
  "$levelgen" "$work/check/levels/json" --tuning "$tuning" >/dev/null
  "$report" --game "$game" --assets "$work/check" --out "$work/check-1" --first-seed 2001 \
    --seeds "$check" --skills standard --jobs "$jobs" --no-atlas || true
  round=1
  while :; do
    rc=0
    python3 tools/levelgen/tune.py stars "$work/check-$round/report.json" "$tuning" > "$work/stars.txt" || rc=$?
    [ $rc -eq 0 ] && break
    if [ $rc -ne 3 ] || [ $round -ge 4 ]; then status=1; break; fi
    round=$((round + 1))
    "$levelgen" "$work/check/levels/json" --tuning "$tuning" >/dev/null
    mkdir -p "$work/check-$round"
    for level in $(sed -n 's/^recheck //p' "$work/stars.txt"); do
      "$report" --game "$game" --assets "$work/check" --out "$work/check-$round-$level" --levels "$level-$level" \
        --first-seed 2001 --seeds "$check" --skills standard --jobs "$jobs" --no-atlas || true
    done
    python3 -c '
import json, sys
levels = []
for p in sys.argv[2:]:
    levels += json.load(open(p))["levels"]
json.dump({"levels": levels}, open(sys.argv[1], "w"))' "$work/check-$round/report.json" "$work"/check-$round-*/report.json
  done
  "$levelgen" assets/levels/json --tuning "$tuning"
fi
"$report" --game "$game" --out docs/levels --seeds "$seeds" --jobs "$jobs" --skills "$skills" || status=1
exit $status
