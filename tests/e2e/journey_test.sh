#!/usr/bin/env bash
# A player's journey in the real window under Xvfb, driven with xdotool:
# splash -> home -> Play -> level 1 -> aim and shoot with the mouse -> win (a
# written one-shot level) -> win menu -> Next -> the map with the marker on
# level 2 -> back -> home; then a level paused with its pause control,
# resumed from the pause menu, and its window resized mid-play. At each step
# the game's own state (asked for with SIGUSR1, --dump-state) must show that
# screen, and a screenshot of the X screen must show it too: the colours drawn
# where the state places the screen's controls (screen_check.py).
# Usage: journey_test.sh /path/to/lanternpop SOURCE_ASSETS [output-folder]
set -u

bin=${1:?usage: journey_test.sh /path/to/lanternpop SOURCE_ASSETS [output-folder]}
src_assets=${2:?usage: journey_test.sh /path/to/lanternpop SOURCE_ASSETS [output-folder]}
out=${3:-$(mktemp -d)}
mkdir -p "$out"
. "$(dirname "$0")/under_xvfb.sh" "$bin" "$src_assets" "$out"

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "journey_test: $*" >&2; [ -f "$state" ] && echo "last state: $(cat "$state")" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
state=$tmp/state.json
cp -r "$src_assets" "$tmp/assets"
# Level 1: one row of blue bubbles holding a kit; a straight shot up wins it.
python3 - "$tmp/assets/levels/json/Level_1_1.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
lv = doc["Level"]
lv["Bubble"] = [{"@grid_x": str(x), "@grid_y": "8", "@typeID": "0", "@normalBubbleSubType": "51" if x == 5 else "-1",
                 "@dataValue": "-1"} for x in (4, 5, 6, 7)]
lv["@remainingBubble"] = "3"
for k in list(lv):
    if k.startswith("@random") and k.endswith("Chance"): lv[k] = "0"
    if k.startswith("@cannon") and k.endswith("Chance"): lv[k] = "0,0,0,0,0,0"
lv["@forcedFirstBubble"] = lv["@forcedSecondBubble"] = "0"
json.dump(doc, open(path, "w"))
PY

# The game's state now, as JSON: ask, then wait for a fresh file.
ask() {
    rm -f "$state"
    kill -USR1 "$pid" 2>/dev/null || fail "the game is gone"
    for _ in $(seq 1 50); do [ -s "$state" ] && return 0; sleep 0.1; done
    fail "no state written"
}
get() { python3 -c "import json,sys; d=json.load(open('$state')); print(eval(sys.argv[1]))" "$1"; }
# Waits until a Python expression over the state d holds (30 s at most).
wait_for() {
    local what=$1
    for _ in $(seq 1 150); do
        ask
        [ "$(get "bool($what)")" = "True" ] && return 0
        sleep 0.2
    done
    fail "timed out waiting for: $what"
}
tap() {  # a click at the centre of the named control, once it is on screen (10 s at most)
    local at=""
    for _ in $(seq 1 50); do
        ask
        at=$(get "' '.join(map(str, d['controlsAt']['$1']))" 2>/dev/null) && break
        sleep 0.2
    done
    [ -n "$at" ] || fail "no control named $1 on screen"
    xdotool mousemove --window "$wid" $at click 1
}
# Taps a control until a condition holds: a popup still opening lets a tap
# pass unanswered, as a player would find, and tap again.
tap_until() {  # NAME CONDITION
    for _ in 1 2 3 4; do
        tap "$1"
        for _ in $(seq 1 15); do
            sleep 0.2
            ask
            [ "$(get "bool($2)")" = "True" ] && return 0
        done
    done
    fail "tapping $1 never led to: $2"
}
shot=0
snap() {  # NAME [--letterbox WxH] CHECK...: a screenshot of the screen, not flat,
          # not the previous one, and showing what the checks (screen_check.py) say it must
    local name=$1 box=(); shift
    [ "${1:-}" = --letterbox ] && { box=("$1" "$2"); shift 2; }
    import -window root "$out/$((++shot))-$name.png" || fail "cannot take a screenshot"
    cp "$state" "$out/$shot-$name.json"
    [ "$(identify -format %k "$out/$shot-$name.png")" -gt 8 ] || fail "$name: the screen is nearly one flat colour"
    if [ $shot -gt 1 ]; then
        local diff
        diff=$(compare -metric AE "$out/$((shot - 1))-"*.png "$out/$shot-$name.png" null: 2>&1)
        [ "${diff%%.*}" -gt 500 ] 2>/dev/null || fail "$name looks like the screen before it (AE=$diff)"
    fi
    [ $# -eq 0 ] || python3 "$here/screen_check.py" "${box[@]}" "$out/$shot-$name.png" "$state" "$@" ||
        fail "$name: the screenshot does not show that screen"
}
# A level's tutorial step, if one shows, ended with taps on the field.
end_tutorial() {
    for _ in 1 2 3 4 5 6; do
        ask
        [ "$(get "bool(d.get('tutorial', {}).get('visible'))")" = "True" ] || break
        xdotool mousemove --window "$wid" 270 420 click 1
        sleep 1.2
    done
    wait_for "not d.get('tutorial', {}).get('visible') and d['aim']['ready']"
}

"$bin" --window 540x960 --assets "$tmp/assets" --data-dir "$tmp/data" --dump-state "$state" \
    --frames 100000 2>"$out/game.log" &
pid=$!
wid=$(timeout 20 xdotool search --sync --name "Lantern Pop" | head -n 1) || fail "no window titled Lantern Pop appeared"

wait_for "d['scene'] == 'Splash'"; snap splash
wait_for "d['scene'] == 'HomeScene' and 'PlayButton' in d['controls']"
snap home PlayButton=green EndlessButton=blue SettingsButton=blue
tap_until PlayButton "d['scene'] != 'HomeScene'"
wait_for "d['scene'] == 'GameScene' and d.get('level') == 1 and d.get('gameStarted')"; snap level-1 superAim=blue
# Level 1 opens with its first tutorial step; a tap on the field ends it.
end_tutorial
# Aim straight up from below the field with a drag, and let go.
xdotool mousemove --window "$wid" 270 780 mousedown 1
sleep 0.2
xdotool mousemove --window "$wid" 270 710
sleep 0.2
xdotool mouseup 1
# The win brings an interstitial ad over the menu: closed once its countdown allows.
wait_for "'AdClose' in d['controls'] or 'NextButton' in d['controls']"
if [ "$(get "'AdClose' in d['controls']")" = "True" ]; then tap_until AdClose "'AdClose' not in d['controls']"; fi
wait_for "'WinMenu' in d.get('popups', []) and 'NextButton' in d['controls']"
snap win-menu NextButton=green RetryButton=orange MapButton=blue
tap_until NextButton "d['scene'] == 'LevelSelect'"
wait_for "d['scene'] == 'LevelSelect' and d['map']['marker'] == 2"; snap map-level-2
# The back key closes whatever the map opened, then leads home.
for _ in 1 2 3; do
    ask
    [ "$(get "d['scene']")" = "HomeScene" ] && break
    xdotool key --window "$wid" Escape
    sleep 1
done
wait_for "d['scene'] == 'HomeScene'"; snap home-again PlayButton=green EndlessButton=blue

# Another level from the map.
tap_until PlayButton "d['scene'] == 'LevelSelect'"
tap_until Level2 "'ConfirmPlayMenu' in d.get('popups', [])"
tap_until PlayButton "d['scene'] != 'LevelSelect'"
wait_for "d['scene'] == 'GameScene' and d.get('level') == 2 and d.get('gameStarted')"
end_tutorial

# Paused with the pause control: the pause menu over a level that stands still.
wait_for "'PauseButton' in d['controls']"
pause_at=$(get "','.join(map(str, d['controlsAt']['PauseButton']))")
tap_until PauseButton "d.get('gamePaused') and 'PauseMenu' in d.get('popups', []) and 'ResumeButton' in d['controls']"
sleep 1
ask; paused_frame=$(get "d['frame']"); cp "$state" "$tmp/paused.json"
snap paused ResumeButton=green SettingButton=blue RestartButton=orange HomeButton=blue ClosePauseButton=orange \
    "$pause_at=grey"
restart_at=$(get "','.join(map(str, d['controlsAt']['RestartButton']))")
sleep 1
ask
[ "$(get "d.get('gamePaused') and all(d[k] == json.load(open('$tmp/paused.json'))[k] for k in ('state', 'board', 'movesLeft'))")" = "True" ] ||
    fail "the level moved on while paused"
# Resumed from the pause menu: the menu gone, the level going on, the pause control back.
tap_until ResumeButton "not d.get('gamePaused') and 'PauseMenu' not in d.get('popups', [])"
wait_for "'PauseButton' in d['controls'] and d['aim']['ready'] and d['frame'] > $paused_frame"
sleep 0.5; ask
snap resumed PauseButton=blue "$restart_at!=orange"

# Mid-level, the window is resized: play goes on, drawn letterboxed.
ask; before=$(get "d['frame']")
xdotool windowsize "$wid" 400 600
sleep 1.5
wait_for "d['scene'] == 'GameScene' and d['frame'] > $before + 30"
# Letterboxed: the pause control where the window's scale puts it, black bars at the sides.
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 400 ] && [ "$HEIGHT" = 600 ] || fail "the window is ${WIDTH}x$HEIGHT after the resize"
snap resized --letterbox "400x600+$X+$Y" PauseButton=blue superAim=blue "$((X + 12)),$((Y + 300))=grey" \
    "$((X + 388)),$((Y + 300))=grey"
kill "$pid"; wait "$pid" 2>/dev/null
grep -v '^ALSA lib' "$out/game.log" | grep -E 'ERROR|rror:' && fail "the game logged errors"
echo "journey_test: ok ($shot screenshots in $out)"
