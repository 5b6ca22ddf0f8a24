#!/usr/bin/env bash
# Regenerates the 300 puzzle levels and proves them with the bot:
#   1. levelgen --generous writes the levels with supply to spare into a
#      scratch copy of the assets, and the bot plays each on PROBE seeds;
#   2. tools/levelgen/tune.py turns the moves its games used and the scores
#      they reached into moves and star thresholds (tools/levelgen/tuning.txt);
#   3. levelgen writes the shipped levels with them (assets/levels/json/);
#   4. level-report plays the shipped levels on SEEDS seeds and writes
#      docs/levels/ (report.md, atlas.png, difficulty.png, report.json).
# Exits non-zero when the bot could not win a level even with moves to spare.
#   tools/prove-levels.sh [--build DIR] [--probe-seeds N] [--seeds N] [--jobs J]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release probe=10 seeds=5 jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --probe-seeds) probe=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: tools/prove-levels.sh [--build DIR] [--probe-seeds N] [--seeds N] [--jobs J]" >&2; exit 2 ;;
  esac
done
for tool in "$build/tools/levelgen" "$build/tools/level-report" "$build/lanternpop"; do
  [ -x "$tool" ] || { echo "prove-levels: $tool is missing; build first (cmake --build --preset release)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r assets "$work/assets"
rm -rf "$work/assets/levels/json"
"$build/tools/levelgen" "$work/assets/levels/json" --generous --summary > "$work/summary.txt"
"$build/tools/level-report" --game "$build/lanternpop" --assets "$work/assets" --out "$work/probe" \
  --seeds "$probe" --skills standard --jobs "$jobs" --no-atlas
status=0
python3 tools/levelgen/tune.py "$work/probe/report.json" "$work/summary.txt" tools/levelgen/tuning.txt || status=$?
"$build/tools/levelgen" assets/levels/json --tuning tools/levelgen/tuning.txt
"$build/tools/level-report" --game "$build/lanternpop" --out docs/levels --seeds "$seeds" --jobs "$jobs"
exit $status
