#!/usr/bin/env bash
# The display going away under the game (the X server stops, the session
# ends) ends the game within seconds, with an error naming why, instead of
# leaving it behind on a dead connection.
# Usage: lost_display_test.sh /path/to/lanternpop [output-folder]
set -u

bin=${1:?usage: lost_display_test.sh /path/to/lanternpop [output-folder]}
out=${2:-$(mktemp -d)}
mkdir -p "$out"
fail() { echo "lost_display_test: $* (after ${SECONDS} s)" >&2; exit 1; }
# until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds (0)
# or SECONDS have passed (1).
until_true() {
    local end=$((SECONDS + $1))
    shift
    while ! "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
has_window() { grep -q '^window: ' "$log" 2>/dev/null; }
running() { kill -0 "$pid" 2>/dev/null; }
stopped() { ! running; }

tmp=$(mktemp -d)
xpid=
pid=
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# An X server of its own, which the test can stop.
exec 5>"$tmp/display"
Xvfb -displayfd 5 -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
until_true 20 test -s "$tmp/display" || fail "Xvfb did not start"

log="$out/game.log"
DISPLAY=":$(head -n 1 "$tmp/display")" SDL_AUDIODRIVER=dummy \
    "$bin" --window 540x960 --data-dir "$tmp/data" >"$log" 2>&1 &
pid=$!
until_true 60 has_window || { cat "$log" >&2; fail "the game opened no window"; }
sleep 2

kill "$xpid"
wait "$xpid" 2>/dev/null
xpid=

until_true 20 stopped || fail "the game was still running 20 s after its display went away"
wait "$pid"
status=$?
pid=
[ "$status" -ne 0 ] || fail "the game exited with status 0 without its display"
grep -q 'connection to the display was lost' "$log" || { cat "$log" >&2; fail "the game did not say why it ended"; }

echo "lost_display_test: ok (status $status)"
