#!/usr/bin/env bash
# Kill campaigns: the steps that write the stores (a win storing its results
# and paying its coins, a booster purchase, the install and rating rewards)
# are repeated by a child process killed with SIGKILL at random moments; after
# each kill the next start must find every step whole or absent.
#   tools/kills.sh [KILLS]      (default 1000 kills per step)
# Uses the release build's test programs (built here when missing, with
# LP_JOBS compile jobs, 4 unless set). Prints the kills per step and the seed
# of each campaign; any state lost fails.
set -uo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
case "$kills" in '' | *[!0-9]*) echo "usage: tools/kills.sh [KILLS]" >&2; exit 2 ;; esac
cmake --preset release -DLP_BUILD_TESTS=ON >/dev/null &&
  cmake --build --preset release -j"${LP_JOBS:-4}" --target test_play test_economy >/dev/null || exit 1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
status=0
run() {  # PROGRAM FILTER
  local xml=$out/$2.xml
  if LP_KILL_ROUNDS=$kills "build/release/tests/$1" --gtest_filter="$2" --gtest_output="xml:$xml" >"$out/log" 2>&1; then
    echo "PASS $2: $kills kills"
  else
    echo "FAIL $2 ($kills kills asked):"
    grep -E "Failure|seed|round|Which is|Expected|after" "$out/log" | head -20
    status=1
  fi
  # What the campaign recorded: how many kills landed between the two stores, and the like.
  grep -o '<property name="[^"]*" value="[^"]*"' "$xml" 2>/dev/null |
    sed -E 's/<property name="([^"]*)" value="([^"]*)"/    \1: \2/'
}
run test_play 'StepKills.AWin*'
run test_economy 'PurchaseCrash.*'
run test_play 'StepKills.InstallRewards*'
run test_play 'StepKills.TheRatingReward*'
exit $status
