#!/usr/bin/env bash
# A libFuzzer campaign on one target:
#   tools/fuzz.sh TARGET SECONDS [JOBS]
# Builds the targets with clang (ASan, UBSan, libFuzzer) into build/fuzz,
# fuzzes from tests/fuzz/corpus/TARGET with its dictionary for SECONDS on
# JOBS parallel workers (default 3; it builds with LP_JOBS compile jobs,
# default 4), keeps the grown corpus in build/fuzz/corpus/TARGET and any crash
# in build/fuzz/crashes/, and prints how many inputs ran. Targets: level_document tutorial_list prefs_file prefs_encrypted
# picture input_script server_fullscreen server_moreapp server_rateurl
# server_freecoin.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET SECONDS [JOBS]}
seconds=${2:?usage: tools/fuzz.sh TARGET SECONDS [JOBS]}
jobs=${3:-3}
command -v clang++ >/dev/null || { echo "tools/fuzz.sh needs clang (Debian: clang libclang-rt-dev)" >&2; exit 1; }

CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLP_SANITIZE=ON -DLP_FUZZ=ON \
    -DLP_BUILD_TESTS=OFF -DLP_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"${LP_JOBS:-4}" --target "fuzz_$target" >/dev/null

work=build/fuzz/corpus/$target
logs=build/fuzz/logs/$target
mkdir -p "$work" "$logs" build/fuzz/crashes
rm -f "$logs"/*.log
(cd "$logs" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$OLDPWD/build/fuzz/tests/fuzz/fuzz_$target" -jobs="$jobs" -workers="$jobs" -max_total_time="$seconds" \
    -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 -dict="$OLDPWD/tests/fuzz/dict/$target.dict" \
    -artifact_prefix="$OLDPWD/build/fuzz/crashes/$target-" "$OLDPWD/$work" "$OLDPWD/tests/fuzz/corpus/$target" \
    >/dev/null 2>&1) || true
execs=$(cat "$logs"/fuzz-*.log 2>/dev/null | awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}')
crashes=$(ls build/fuzz/crashes/ 2>/dev/null | grep -c "^$target-" || true)
echo "$target: $execs inputs run in $seconds s on $jobs workers; crash files: $crashes (build/fuzz/crashes)"
[ "$crashes" -eq 0 ]
