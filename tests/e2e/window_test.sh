#!/usr/bin/env bash
# The real window under Xvfb: `lanternpop --window 540x960 --frames 480`
# shows the splash and then the home scene (two screenshots of the X screen
# that differ and are not blank) and exits 0.
# Usage: window_test.sh /path/to/lanternpop [output-folder]
set -u

bin=${1:?usage: window_test.sh /path/to/lanternpop [output-folder]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"

. "$(dirname "$0")/under_xvfb.sh" "$bin" "$out"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$bin" --window 540x960 --frames 480 --data-dir "$data" 2>"$out/stderr.log" &
pid=$!

# Time from when the window is up: the game runs at 60 frames a second, so
# frame 60 is about 1 s in and frame 400 about 6.7 s in. The splash lasts 4 s.
if command -v xdotool >/dev/null; then
    timeout 20 xdotool search --sync --name "Lantern Pop" >/dev/null 2>&1 || fail "no window titled Lantern Pop appeared"
fi
sleep 1
import -window root "$out/frame-060.png" || fail "cannot take the first screenshot"
sleep 5.5
import -window root "$out/frame-400.png" || fail "cannot take the second screenshot"

wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "lanternpop exited with status $status"
# Gamepads are listened for from the start (none is plugged in here).
grep -q "gamepads: ready" "$out/stderr.log" || fail "the window did not start listening for gamepads: $(cat "$out/stderr.log")"

for f in "$out/frame-060.png" "$out/frame-400.png"; do
    colours=$(identify -format %k "$f") || fail "cannot read $f"
    [ "$colours" -gt 8 ] || fail "$f is nearly one flat colour ($colours colours)"
done
# compare prints the number of differing pixels on stderr and exits 1 when they differ.
diff=$(compare -metric AE "$out/frame-060.png" "$out/frame-400.png" null: 2>&1)
[ "${diff%%.*}" -gt 1000 ] 2>/dev/null || fail "the splash and home screenshots do not differ (AE=$diff)"

echo "window_test: ok (screenshots in $out, $diff pixels differ)"
