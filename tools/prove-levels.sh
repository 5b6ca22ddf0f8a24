#!/usr/bin/env bash
# Regenerates the 300 shipped levels and proves them with the bot:
#   1. levelgen writes the level documents (assets/levels/json/);
#   2. level-report has the bot play every level on SEEDS seeds at the easy
#      and standard skills on all cores and writes docs/levels/ (report.md,
#      report.csv, report.json, difficulty.png, atlas.png).
# Builds the release tools first unless --build names a folder that has them.
#   tools/prove-levels.sh [--no-generate] [--build DIR] [--seeds N] [--jobs J] [--skills LIST]
# --no-generate keeps the level documents as they are and only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/prove-levels.sh [--no-generate] [--build DIR] [--seeds N] [--jobs J] [--skills LIST]"
build= generate=1 seeds=5 jobs=$(nproc) skills=standard,easy
while [ $# -gt 0 ]; do
  case $1 in
    --no-generate) generate=0; shift ;;
    --build|--seeds|--jobs|--skills)
      [ $# -ge 2 ] || { echo "prove-levels: $1 wants a value" >&2; echo "$usage" >&2; exit 2; }
      case $1 in
        --build) build=$2 ;; --seeds) seeds=$2 ;; --jobs) jobs=$2 ;; --skills) skills=$2 ;;
      esac
      shift 2 ;;
    *) echo "prove-levels: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;;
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
if [ $generate -eq 1 ]; then "$build/tools/levelgen" assets/levels/json/; fi
"$build/tools/level-report" --game "$build/lanternpop" --out docs/levels --seeds "$seeds" --jobs "$jobs" --skills "$skills"
