#!/usr/bin/env bash
# A soak under the sanitizers: a seeded random shooter plays levels headless
# through the real game binary (ASan and UBSan, leak checking on), then a
# stretch of endless mode. Any sanitizer report, crash or non-zero exit fails.
#   tools/soak.sh [--levels A-B] [--seeds N] [--endless-minutes M] [--binary PATH] [--jobs J]
# Defaults: levels 1-300, 3 seeds, 30 minutes of endless play (game time),
# the sanitized build (cmake --preset sanitized; built here when missing).
set -uo pipefail
cd "$(dirname "$0")/.."
levels=1-300 seeds=3 endless=30 bin="" jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --endless-minutes) endless=$2; shift 2 ;;
    --binary) bin=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [--levels A-B] [--seeds N] [--endless-minutes M] [--binary PATH] [--jobs J]" >&2; exit 2 ;;
  esac
done
if [ -z "$bin" ]; then
  cmake --preset sanitized >/dev/null && cmake --build --preset sanitized -j"$(nproc)" --target lanternpop >/dev/null || exit 1
  bin=build/sanitized/lanternpop
fi
first=${levels%-*} last=${levels#*-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One run: a fresh data folder, a script of shots at seeded random bearings
# (one every 90 frames after the intro, some swaps and a back key in between).
play() {  # NAME FRAMES SEED ARGS...
  local name=$1 frames=$2 seed=$3; shift 3
  local dir=$work/$name
  mkdir -p "$dir/data"
  awk -v seed="$seed" -v frames="$frames" 'BEGIN {
      srand(seed);
      for (f = 420; f < frames - 10; f += 90) {
        printf "%d shoot %d\n", f, 12 + int(rand() * 157);
        if (rand() < 0.1) printf "%d down 200 910\n%d up 200 910\n", f + 40, f + 42;
      }
    }' > "$dir/input.txt"
  "$bin" --headless --seed "$seed" --frames "$frames" --data-dir "$dir/data" --input "$dir/input.txt" "$@" \
      >"$dir/out.log" 2>"$dir/err.log"
  local status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL $name (exit $status)"; tail -n 30 "$dir/err.log"; return 1
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/err.log"; then
    echo "FAIL $name (sanitizer report)"; grep -m5 -E 'ERROR|runtime error' "$dir/err.log"; return 1
  fi
  rm -rf "$dir"
}
export -f play
export bin work

start=$(date +%s)
runs=()
for ((l = first; l <= last; ++l)); do for ((s = 1; s <= seeds; ++s)); do runs+=("level-$l-seed-$s 4000 $s --level $l"); done; done
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play $0 "$@"' > "$work/results.txt" 2>&1
failed=$(grep -c '^FAIL' "$work/results.txt")
endlessFailed=0
if [ "$endless" -gt 0 ]; then
  play endless $((endless * 3600)) 1 --endless >> "$work/results.txt" 2>&1 || endlessFailed=1
fi
cat "$work/results.txt"
levelsRun=$(( (last - first + 1) * seeds ))
minutes=$(( levelsRun * 4000 / 3600 + endless ))
echo "soak: $levelsRun level runs and $endless endless minutes (about $minutes minutes of game time) in $(( $(date +%s) - start )) s; failures: $((failed + endlessFailed))"
[ $((failed + endlessFailed)) -eq 0 ]
