#!/usr/bin/env bash
# Installs the built game into a temporary prefix, checks the installed menu
# entry, icons and metainfo, and runs the installed binary headless from
# another folder: it must find its levels beside itself.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.lanternpop.game
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$prefix/bin/lanternpop" ] || fail "no installed binary"
[ -f "$prefix/share/lanternpop/levels/json/Level_30_10.json" ] || fail "levels not installed"
for size in 48 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}px icon"
  if command -v identify >/dev/null; then
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}px icon has the wrong size"
  fi
done
desktop=$prefix/share/applications/$id.desktop
meta=$prefix/share/metainfo/$id.metainfo.xml
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "desktop file"; fi
if command -v appstreamcli >/dev/null; then appstreamcli validate --no-net "$meta" >/dev/null || fail "metainfo"; fi

"$prefix/bin/lanternpop" --version | grep -q '^lanternpop [0-9]' || fail "--version"
# Far from the source tree, with no assets option: the installed levels must
# load. The moved copy of the prefix has level 12 replaced by level 1's field,
# which shows that each binary reads the levels beside itself, not the
# source tree's.
mkdir -p "$tmp/elsewhere" "$tmp/data"
cp -r "$prefix" "$tmp/moved"
cp "$tmp/moved/share/lanternpop/levels/json/Level_1_1.json" "$tmp/moved/share/lanternpop/levels/json/Level_2_2.json"
board() {
  (cd "$tmp/elsewhere" && env -u LANTERNPOP_ASSETS "$1/bin/lanternpop" --headless --level "$2" --frames 30 \
      --data-dir "$tmp/data" --dump-state "$tmp/state.json" 2>"$tmp/log") || { cat "$tmp/log" >&2; fail "run from $1"; }
  grep -q "\"level\":$2" "$tmp/state.json" || fail "level $2 not started from $1"
  grep -o '"bubbles":\[[^]]*\]' "$tmp/state.json" || fail "level $2 has no field from $1"
}
installed=$(board "$prefix" 12)
moved=$(board "$tmp/moved" 12)
[ -n "$installed" ] || fail "empty field"
[ "$installed" != "$moved" ] || fail "the moved prefix did not read its own levels"
[ "$moved" = "$(board "$prefix" 1)" ] || fail "the moved prefix's level 12 is not the copied field"
echo "install test passed"
