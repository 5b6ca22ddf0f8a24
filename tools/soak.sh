#!/usr/bin/env bash
# A soak under the sanitizers: the bot (lanternpop --bot) plays levels
# headless through the real game binary (ASan and UBSan, leak checking on),
# each to its win or loss, then a seeded random shooter plays a stretch of
# endless mode. Any sanitizer report, crash or non-zero exit fails.
#   tools/soak.sh [--levels A-B] [--seeds N] [--endless-minutes M] [--player bot|shooter]
#                 [--binary PATH] [--jobs J]
# Defaults: levels 1-300, 3 seeds, 30 minutes of endless play (game time),
# the bot at the levels (--player shooter: the seeded random shooter, 4000
# frames a level), the sanitized build (cmake --preset sanitized; built here
# when missing, with J compile jobs), J = all cores.
set -uo pipefail
cd "$(dirname "$0")/.."
levels=1-300 seeds=3 endless=30 bin="" jobs=$(nproc) player=bot
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --endless-minutes) endless=$2; shift 2 ;;
    --binary) bin=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --player) player=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [--levels A-B] [--seeds N] [--endless-minutes M] [--player bot|shooter] [--binary PATH] [--jobs J]" >&2; exit 2 ;;
  esac
done
case "$player" in bot | shooter) ;; *) echo "tools/soak.sh: --player is bot or shooter, not \"$player\"" >&2; exit 2 ;; esac
case "$levels" in *[0-9]-[0-9]*) ;; *) echo "tools/soak.sh: --levels is A-B, not \"$levels\"" >&2; exit 2 ;; esac
if [ -z "$bin" ]; then
  cmake --preset sanitized >/dev/null && cmake --build --preset sanitized -j"$jobs" --target lanternpop >/dev/null || exit 1
  bin=build/sanitized/lanternpop
fi
first=${levels%-*} last=${levels#*-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# One run in a fresh data folder. The bot plays its level to the end (at most
# FRAMES frames) and its result is kept in results/NAME; the shooter plays a
# script of shots at seeded random bearings (one every 90 frames after the
# intro, some swaps and a back key in between) for FRAMES frames.
play() {  # NAME FRAMES SEED bot|shooter ARGS...
  local name=$1 frames=$2 seed=$3 who=$4; shift 4
  local dir=$work/$name
  mkdir -p "$dir/data"
  if [ "$who" = bot ]; then
    set -- "$@" --bot --bot-result "$dir/result.json"
  else
    awk -v seed="$seed" -v frames="$frames" 'BEGIN {
        srand(seed);
        for (f = 420; f < frames - 10; f += 90) {
          printf "%d shoot %d\n", f, 12 + int(rand() * 157);
          if (rand() < 0.1) printf "%d down 200 910\n%d up 200 910\n", f + 40, f + 42;
        }
      }' > "$dir/input.txt"
    set -- "$@" --input "$dir/input.txt"
  fi
  "$bin" --headless --seed "$seed" --frames "$frames" --data-dir "$dir/data" "$@" >"$dir/out.log" 2>"$dir/err.log"
  local status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL $name (exit $status)"; tail -n 30 "$dir/err.log"; return 1
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/err.log"; then
    echo "FAIL $name (sanitizer report)"; grep -m5 -E 'ERROR|runtime error' "$dir/err.log"; return 1
  fi
  if [ "$who" = bot ]; then
    [ -s "$dir/result.json" ] || { echo "FAIL $name (the bot wrote no result)"; tail -n 30 "$dir/err.log"; return 1; }
    cp "$dir/result.json" "$work/results/$name"
  else
    echo "{\"finished\":false,\"won\":false,\"frames\":$frames}" > "$work/results/$name"
  fi
  rm -rf "$dir"
}
export -f play
export bin work

start=$(date +%s)
mkdir -p "$work/results"
# The bot's runs end with the level; the frame limit only stops one that hangs.
levelFrames=$([ "$player" = bot ] && echo 40000 || echo 4000)
runs=()
for ((l = first; l <= last; ++l)); do
  for ((s = 1; s <= seeds; ++s)); do runs+=("level-$l-seed-$s $levelFrames $s $player --level $l"); done
done
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play $0 "$@"' > "$work/results.txt" 2>&1
failed=$(grep -c '^FAIL' "$work/results.txt")
endlessFailed=0
if [ "$endless" -gt 0 ]; then
  play endless $((endless * 3600)) 1 shooter --endless >> "$work/results.txt" 2>&1 || endlessFailed=1
fi
cat "$work/results.txt"
levelsRun=$(( (last - first + 1) * seeds ))
# Game time from the frames each level run played (60 a second).
read -r levelFramesPlayed won lost <<<"$(cat "$work"/results/level-* 2>/dev/null | awk '
    { if (match($0, /"frames":[0-9]+/)) f += substr($0, RSTART + 9, RLENGTH - 9) }
    /"won":true/ { w++ } /"finished":true,"won":false/ { l++ }
    END { printf "%d %d %d\n", f, w, l }')"
minutes=$(( levelFramesPlayed / 3600 + endless ))
ended=""
[ "$player" = bot ] && ended=" (the bot won $won and lost $lost; $((levelsRun - won - lost)) did not end)"
echo "soak: $levelsRun level runs$ended and $endless endless minutes (about $minutes minutes of game time) in $(( $(date +%s) - start )) s; failures: $((failed + endlessFailed))"
[ $((failed + endlessFailed)) -eq 0 ]
