#!/usr/bin/env bash
# Regenerates the README's screenshots from the game itself, headless, in the
# default 540x960 window, each from a fresh data folder:
#   tools/screenshots.sh [BINARY] [OUT_DIR]
# (defaults: build/release/lanternpop and docs/). The moments are frames of
# scripted runs: the home screen, level 150 in play, the test level that
# places every bubble kind, a won level 1 and the map, play dialog and
# loading scene that follow it, and the map's canyon and night pages
# reached through imported progress, and an idle endless game's danger
# countdown and lose menu. docs/screenshot-kind-effects.png is a crop of two
# field moments and is not made here, nor docs/screenshot-endless-late.png
# (drawn by the endless picture test; LP_PICTURE_DIR keeps its frames).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/release/lanternpop}
out=${2:-$root/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME FRAME SCRIPT [OPTIONS...]: runs to FRAME + 2 and keeps FRAME as docs/screenshot-NAME.png.
shot() {
    local name=$1 frame=$2 script=$3
    shift 3
    printf '%b' "$script" >"$work/$name.in"
    mkdir -p "$work/data-$name"
    "$bin" --headless --data-dir "$work/data-$name" --input "$work/$name.in" --frames $((frame + 2)) \
        --screenshot "$out/screenshot-$name.png@$frame" "$@" >/dev/null 2>"$work/$name.log" ||
        { echo "screenshot $name failed:"; cat "$work/$name.log"; exit 1; }
    echo "docs: screenshot-$name.png"
}

# progress LEVEL DIR: a data folder where every level below LEVEL is won and LEVEL is the next to play.
progress() {
    local top=$1 dir=$2 records="" level
    for ((level = 1; level < top; level++)); do
        records+="{\"key\":\"LevelHighScore-$level\",\"type\":\"System.Int32\",\"value\":\"5000\"},"
        records+="{\"key\":\"LevelStar-$level\",\"type\":\"System.Int32\",\"value\":\"$((1 + level % 3))\"},"
        records+="{\"key\":\"LevelUnlocked-$((level + 1))\",\"type\":\"System.Boolean\",\"value\":\"True\"},"
    done
    printf '{"game":"lanternpop","progressVersion":1,"file":[%s],"engine":[]}' "${records%,}" >"$work/progress.json"
    mkdir -p "$dir"
    "$bin" --data-dir "$dir" --import-progress "$work/progress.json" >/dev/null
}

# The splash takes four seconds; the home screen has settled a little later.
shot home 610 ""
shot level150 410 "" --level 150 --no-tutorials

mkdir -p "$work/catalogue"
cp -r "$root/assets" "$work/catalogue/"
cp "$root/tests/data/catalogue_level.json" "$work/catalogue/assets/levels/json/Level_1_1.json"
shot catalogue 410 "" --level 1 --no-tutorials --assets "$work/catalogue/assets"

# One shot wins level 1; the win menu follows the simulated advertisement.
win="300 shoot 80\n1400 tap AdClose\n"
shot win 1500 "$win" --level 1 --no-tutorials
shot map 1600 "${win}1510 tap MapButton\n" --level 1 --no-tutorials
shot play-dialog 1840 "${win}1510 tap MapButton\n1760 tap Level2\n" --level 1 --no-tutorials
shot loading 1901 "${win}1510 tap MapButton\n1760 tap Level2\n1850 tap PlayButton\n" --level 1 --no-tutorials

# The map opens at the next level to play.
for page in canyon:172 night:300; do
    name=${page%%:*}
    progress "${page#*:}" "$work/data-map-$name"
    shot "map-$name" 300 "" --scene LevelSelect
done

# An idle endless game: the field comes down, the countdown runs, the lose menu opens.
shot endless-danger 2800 "" --endless --seed 7
shot endless-lose 3900 "" --endless --seed 7
