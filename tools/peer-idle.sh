#!/usr/bin/env bash
# Side-by-side idle cost: Frozen Bubble (Debian package frozen-bubble, a
# different open-source bubble shooter, used only as a yardstick) idle in a
# level, and Lantern Pop on its home screen, idle in --level 150 and while
# shooting, each alone under one Xvfb server. For each state: the share of
# one core the process used (user + system time of all its threads, read from
# /proc/PID/stat over the measuring window) and its resident memory (VmRSS
# at the end of the window).
#
# Usage: tools/peer-idle.sh [--with-peer] [path/to/lanternpop] [seconds] [output-folder]
#   seconds defaults to 20 (the measuring window; each program first gets
#   LP_WARMUP seconds, default 8, to reach its state). Screenshots of every
#   state go to the output folder. The other game is measured only with
#   --with-peer (it is then installed with apt-get when missing); without it
#   only Lantern Pop's states are measured. LP_STATES picks some of them
#   (default "home level150 shooting"). Installs xvfb and imagemagick with
#   apt-get when they are missing.
set -euo pipefail

with_peer=0
if [[ ${1:-} == --with-peer ]]; then
    with_peer=1
    shift
fi
states=${LP_STATES:-home level150 shooting}

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/release/lanternpop}
window=${2:-20}
out=${3:-$(mktemp -d)}
warmup=${LP_WARMUP:-8}
mkdir -p "$out"
[[ -x "$bin" ]] || { echo "peer-idle: no game binary at $bin (build first)" >&2; exit 2; }

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
[[ $with_peer -eq 0 || -x /usr/games/frozen-bubble ]] || need+=(frozen-bubble)
command -v import >/dev/null || need+=(imagemagick)
if [[ ${#need[@]} -gt 0 ]]; then
    as_root=()
    [[ $(id -u) -eq 0 ]] || as_root=(sudo)
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi

scratch=$(mktemp -d)
xpid=""
cleanup() {
    [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own, so nothing else on the machine draws into it.
exec 5>"$scratch/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
display=$(head -n1 "$scratch/display")
for _ in $(seq 50); do [[ -S /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
export DISPLAY=:$display
echo "peer-idle: Xvfb on $DISPLAY, ${window} s a state" >&2
# Both games mix sound as they would with a sound card, into SDL's dummy device.
export SDL_AUDIODRIVER=dummy
hz=$(getconf CLK_TCK)

ticks() {  # user + system ticks of a process (all its threads)
    local stat
    stat=$(cat "/proc/$1/stat") || return 1
    stat=${stat##*) }
    read -r -a f <<<"$stat"
    echo $((f[11] + f[12]))
}
rss_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

results=()
measure() {  # name, command...
    local name=$1
    shift
    HOME="$scratch/home-$name" setsid "$@" >"$out/$name.log" 2>&1 &
    local pid=$!
    sleep "$warmup"
    kill -0 "$pid" 2>/dev/null || { echo "peer-idle: $name exited early (see $out/$name.log)" >&2; exit 1; }
    local t0 s0 t1 s1
    t0=$(ticks "$pid")
    s0=$(date +%s.%N)
    sleep "$window"
    t1=$(ticks "$pid")
    s1=$(date +%s.%N)
    local rss
    rss=$(rss_mb "$pid")
    import -window root "$out/$name.png" 2>/dev/null || true
    kill -- -"$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local cpu
    cpu=$(awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v hz="$hz" \
        'BEGIN { printf "%.1f", 100 * (b - a) / hz / (e - s) }')
    results+=("$(printf '| %-28s | %6s %% | %5s MB |' "$name" "$cpu" "$rss")")
}

# Shots every 0.75 s from frame 300 on, fanning left and right, for the
# warm-up and the whole window.
shots="$scratch/shots.txt"
last=$(( (warmup + window + 5) * 60 ))
angle=55
for ((f = 300; f < last; f += 45)); do
    echo "$f shoot $angle" >>"$shots"
    angle=$(( angle >= 125 ? 55 : angle + 14 ))
done

mkdir -p "$scratch"/home-{frozen-bubble,lanternpop-home,lanternpop-level150,lanternpop-shooting}
wanted() { [[ " $states " == *" $1 "* ]]; }
[[ $with_peer -eq 1 ]] && measure frozen-bubble /usr/games/frozen-bubble --no-fullscreen --level 1 --no-time-limit
wanted home && measure lanternpop-home "$bin" --data-dir "$scratch/data-home"
wanted level150 && measure lanternpop-level150 "$bin" --level 150 --data-dir "$scratch/data-level"
wanted shooting && measure lanternpop-shooting "$bin" --level 150 --input "$shots" --data-dir "$scratch/data-shoot"

echo "CPU: share of one core over ${window} s after ${warmup} s of warm-up; memory: resident set at the end"
echo "| state                        | CPU      | memory   |"
echo "|------------------------------|----------|----------|"
printf '%s\n' "${results[@]}"
[[ $with_peer -eq 1 ]] || echo "(the other game was not run: pass --with-peer to measure it too)"
echo "(load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); screenshots and logs in $out)"
