#!/usr/bin/env bash
# The display going away under a running game (the X server stops) ends the
# game at once with status 1 and a message saying why, instead of leaving it
# behind waiting on the dead connection.
# Usage: display_lost_test.sh /path/to/lanternpop
set -u

bin=${1:?usage: display_lost_test.sh /path/to/lanternpop}
scratch=$(mktemp -d)
xpid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xpid" ] && kill -9 "$xpid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "display_lost_test: $*" >&2; exit 1; }

# An X server of our own, so that stopping it touches nothing else.
exec 5>"$scratch/display"
Xvfb -displayfd 5 -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$scratch/display")"

SDL_AUDIODRIVER=dummy "$bin" --window 540x960 --data-dir "$scratch/data" >"$scratch/out.log" 2>&1 &
pid=$!
# Up and drawing: the window exists and the game has run for a while.
timeout 20 xdotool search --sync --name "Lantern Pop" >/dev/null 2>&1 || fail "no window titled Lantern Pop appeared"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the game ended before the display went away: $(cat "$scratch/out.log")"

kill -9 "$xpid"
wait "$xpid" 2>/dev/null
xpid=""
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "the game still runs 10 s after its display went away ($(ps -o pcpu= -p "$pid")% CPU)"
fi
wait "$pid"
status=$?
pid=""
[ "$status" -eq 1 ] || fail "the game ended with status $status, not 1"
grep -q "connection to the display was lost" "$scratch/out.log" || fail "no message saying the display was lost: $(cat "$scratch/out.log")"
echo "display_lost_test: ok"
