#!/usr/bin/env bash
# levelgen against the shipped levels and its tuning file:
#   - the shipped documents are exactly what levelgen writes with the shipped
#     tuning file, so the levels can be regenerated from the repository;
#   - a variant redraws that one level and leaves the others as they were;
#   - a malformed tuning line is refused, naming the file and line, before
#     anything is written.
#   levelgen_test.sh LEVELGEN SOURCE_DIR WORK_DIR
set -uo pipefail
levelgen=$1 src=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }

"$levelgen" "$work/shipped" --tuning "$src/tools/levelgen/tuning.txt" >/dev/null
check "levelgen with the shipped tuning writes the shipped levels" \
  "diff -r '$src/assets/levels/json' '$work/shipped' >/dev/null"

grep -v '^ *12 ' "$src/tools/levelgen/tuning.txt" > "$work/redraw.txt"
echo "12 30 1000 2000 3000 1" >> "$work/redraw.txt"
"$levelgen" "$work/redraw" --tuning "$work/redraw.txt" >/dev/null
changed=$(diff -rq "$work/shipped" "$work/redraw" | wc -l)
check "a variant redraws only its level" \
  "[ $changed -eq 1 ] && ! diff -q '$work/shipped/Level_2_2.json' '$work/redraw/Level_2_2.json' >/dev/null"
check "the redrawn level keeps its tuned moves" "grep -q '\"@remainingBubble\": \"30\"' '$work/redraw/Level_2_2.json'"

for line in "7 20 300 200 100" "7 20 100 200 300 one" "7 -1 100 200 300" "301 20 100 200 300" "7 20 100"; do
  printf '# tuning\n5 20 100 200 300\n%s\n' "$line" > "$work/bad.txt"
  out=$("$levelgen" "$work/bad" --tuning "$work/bad.txt" 2>&1)
  rc=$?
  check "refuses \"$line\" naming its line" "[ $rc -ne 0 ] && [[ \"\$out\" == *'bad.txt line 3'* ]] && [ ! -e '$work/bad' ]"
done

[ $fail -eq 0 ] && echo "levelgen_test: all passed"
exit $fail
