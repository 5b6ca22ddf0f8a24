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
#      its goal (every game on the first twenty, nineteen in twenty after) gets more
#      moves and is played again, up to four rounds, and a level still under
#      it then is drawn another way (its variant in the tuning file) and
#      measured again from step 2, twice at most; the winning scores give the
#      star thresholds;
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
build= probe=12 check=20 seeds=10 jobs=$(nproc) skills=standard,easy generate=1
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
# play NAME ASSETS FIRST_SEED SEEDS all|LEVEL...: the standard bot's games,
# into $work/NAME.json.
play() {
  local name=$1 assets=$2 first=$3 count=$4
  shift 4
  if [ "$1" = all ]; then
    "$report" --game "$game" --assets "$assets" --out "$work/$name" --first-seed "$first" \
      --seeds "$count" --skills standard --jobs "$jobs" --no-atlas || true
    cp "$work/$name/report.json" "$work/$name.json"
    return
  fi
  local parts=()
  for level in "$@"; do
    "$report" --game "$game" --assets "$assets" --out "$work/$name-$level" --levels "$level-$level" \
      --first-seed "$first" --seeds "$count" --skills standard --jobs "$jobs" --no-atlas >/dev/null || true
    parts+=("$work/$name-$level/report.json")
  done
  python3 -c '
import json, sys
levels = []
for p in sys.argv[2:]:
    levels += json.load(open(p))["levels"]
json.dump({"levels": levels}, open(sys.argv[1], "w"))' "$work/$name.json" "${parts[@]}"
}

# measure NAME all|LEVEL...: the moves of those levels from generous games.
measure() {
  local name=$1
  shift
  rm -rf "$work/generous/levels/json"
  "$levelgen" "$work/generous/levels/json" --generous --tuning "$tuning" --summary > "$work/summary.txt"
  local first=()
  if [ "$1" = all ]; then
    play "$name" "$work/generous" 1001 "$probe" all
    first=($(seq 1 20))
  else
    for level in "$@"; do [ "$level" -le 20 ] && first+=("$level"); done
    play "$name" "$work/generous" 1001 "$probe" "$@"
  fi
  local probes=("$work/$name.json")
  if [ ${#first[@]} -gt 0 ]; then
    play "$name-first" "$work/generous" $((1001 + probe)) $((3 * probe)) "${first[@]}"
    probes+=("$work/$name-first.json")
  fi
  python3 tools/levelgen/tune.py moves "$work/summary.txt" "$tuning" "${probes[@]}" || true
}

# check NAME all|LEVEL...: plays the levels with their moves, gives more
# moves to those under their goal and plays them again (four rounds at most);
# sets the stars of the others. The last round's games are $work/NAME-last.json.
check() {
  local name=$1 round=1
  shift
  "$levelgen" "$work/check/levels/json" --tuning "$tuning" >/dev/null
  play "$name-1" "$work/check" 2001 "$check" "$@"
  while :; do
    cp "$work/$name-$round.json" "$work/$name-last.json"
    rc=0
    python3 tools/levelgen/tune.py stars "$work/$name-$round.json" "$tuning" > "$work/stars.txt" || rc=$?
    [ $rc -eq 0 ] && return 0
    [ $rc -eq 3 ] || return 1
    [ $round -lt 4 ] || return 3
    round=$((round + 1))
    "$levelgen" "$work/check/levels/json" --tuning "$tuning" >/dev/null
    play "$name-$round" "$work/check" 2001 "$check" $(sed -n 's/^recheck //p' "$work/stars.txt")
  done
}

if [ $generate -eq 1 ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r assets "$work/generous"
  cp -r assets "$work/check"
  measure probe all
  rc=0 last=check
  check check all || rc=$?
  # A level that more moves did not bring to its goal is drawn another way
  # and measured again, twice at most.
  for redraw in 1 2; do
    [ $rc -eq 3 ] || break
    python3 tools/levelgen/tune.py redraw "$work/$last-last.json" "$tuning" > "$work/redraw.txt"
    levels=$(sed -n 's/^redraw //p' "$work/redraw.txt")
    [ -n "$levels" ] || break
    echo "prove-levels: drawing levels $levels another way"
    measure "probe-redraw$redraw" $levels
    rc=0 last=check-redraw$redraw
    check "$last" $levels || rc=$?
  done
  [ $rc -eq 0 ] || status=1
  "$levelgen" assets/levels/json --tuning "$tuning"
fi
"$report" --game "$game" --out docs/levels --seeds "$seeds" --jobs "$jobs" --skills "$skills" || status=1
exit $status
