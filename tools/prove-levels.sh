#!/usr/bin/env bash
# Regenerates the 300 puzzle levels and proves them with the bot:
#   1. builds the release game, levelgen and level-report;
#   2. levelgen --generous writes the levels with supply to spare into a
#      scratch copy of the assets, and the bot plays each on PROBE seeds at
#      its standard skill;
#   3. tools/levelgen/tune.py turns the moves its games used and the scores
#      they reached into moves and star thresholds (tools/levelgen/tuning.txt);
#   4. levelgen writes the shipped levels with them (assets/levels/json/);
#   5. level-report plays the shipped levels on SEEDS seeds at every skill and
#      writes docs/levels/ (report.md, report.csv, report.json,
#      difficulty.png, atlas.png).
# Exits non-zero when the bot could not win a level even with moves to spare.
#   tools/prove-levels.sh [--no-generate] [--probe-seeds N] [--seeds N] [--jobs J]
# --no-generate keeps the level documents as they are and only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release probe=12 seeds=5 jobs=$(nproc) generate=1
usage() { echo "usage: tools/prove-levels.sh [--no-generate] [--probe-seeds N] [--seeds N] [--jobs J]" >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --no-generate) generate=0; shift ;;
    --probe-seeds) [ $# -ge 2 ] || usage; probe=$2; shift 2 ;;
    --seeds) [ $# -ge 2 ] || usage; seeds=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    *) usage ;;
  esac
done
cmake --preset release >/dev/null
cmake --build --preset release -j"$jobs" --target lanternpop levelgen level-report >/dev/null
status=0
if [ $generate -eq 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r assets "$work/assets"
  rm -rf "$work/assets/levels/json"
  "$build/tools/levelgen" "$work/assets/levels/json" --generous --summary > "$work/summary.txt"
  "$build/tools/level-report" --game "$build/lanternpop" --assets "$work/assets" --out "$work/probe" \
    --seeds "$probe" --skills standard --jobs "$jobs" --no-atlas || true
  python3 tools/levelgen/tune.py "$work/probe/report.json" "$work/summary.txt" tools/levelgen/tuning.txt || status=$?
  "$build/tools/levelgen" assets/levels/json --tuning tools/levelgen/tuning.txt
fi
"$build/tools/level-report" --game "$build/lanternpop" --out docs/levels --seeds "$seeds" --jobs "$jobs" || status=1
exit $status
