#!/usr/bin/env bash
# Regenerates the 300 shipped levels and proves them with the bot: builds the
# release tools, writes assets/levels/json/ with levelgen, then has
# level-report play every level (5 seeds, easy/standard/strong, all cores)
# and write docs/levels/ (report.md, report.csv, report.json, difficulty.png,
# atlas.png).
#   tools/prove-levels.sh [--no-generate] [LEVEL-REPORT OPTIONS...]
# --no-generate keeps the level documents as they are and only reports.
set -euo pipefail
cd "$(dirname "$0")/.."
generate=1
if [ "${1:-}" = "--no-generate" ]; then generate=0; shift; fi
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target lanternpop levelgen level-report >/dev/null
if [ $generate -eq 1 ]; then build/release/tools/levelgen assets/levels/json/; fi
build/release/tools/level-report --out docs/levels "$@"
