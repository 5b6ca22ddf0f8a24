#!/usr/bin/env bash
# A game played in the real window with --record replays headless to the same
# state: under Xvfb, xdotool aims and shoots with the mouse on level 1;
# the recording then drives a headless run from a copy of the same fresh data
# folder, and the two state dumps must be equal.
# Usage: record_test.sh /path/to/lanternpop [output-folder]
set -u

bin=${1:?usage: record_test.sh /path/to/lanternpop [output-folder]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"

. "$(dirname "$0")/under_xvfb.sh" "$bin" "$out"

frames=1200
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/window" "$tmp/replay"

"$bin" --window 540x960 --seed 11 --level 1 --frames $frames --data-dir "$tmp/window" \
    --record "$out/recording.txt" --dump-state "$out/window.json" 2>"$out/window.log" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "Lantern Pop" | head -n 1) || fail "no window titled Lantern Pop appeared"
# Shots up and to either side, a drag and a tap at a time. A loaded machine
# runs the game slower than real time, so some may fall in the intro (a tap
# there skips the camera pan) or in a flight; whatever happens is recorded.
sleep 3
for x in 200 330 240 300 180; do
    xdotool mousemove --window "$wid" 280 760 mousedown 1
    sleep 0.3
    xdotool mousemove --window "$wid" "$x" 700
    sleep 0.3
    xdotool mouseup 1
    sleep 1.6
done
wait "$pid"
status=$?
[ "$status" -eq 0 ] || { cat "$out/window.log" >&2; fail "the windowed game exited with status $status"; }
grep -q ' down ' "$out/recording.txt" || fail "the recording holds no press: $(cat "$out/recording.txt")"

"$bin" --headless --seed 11 --level 1 --frames $frames --data-dir "$tmp/replay" \
    --input "$out/recording.txt" --dump-state "$out/replay.json" 2>"$out/replay.log" || fail "the replay failed"
grep -q '"lastLanding":{' "$out/window.json" || fail "no shot landed in the window"
cmp -s "$out/window.json" "$out/replay.json" || {
    diff <(tr ',' '\n' <"$out/window.json") <(tr ',' '\n' <"$out/replay.json") | head -20 >&2
    fail "the replay ended in another state"
}
echo "record_test: ok ($(grep -c '^[0-9]' "$out/recording.txt") events replayed to the same state)"
