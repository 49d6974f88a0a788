#!/usr/bin/env bash
# brickfall-run --check on a recording made in the window: it replays and checks, cut at any line
# too; edited by one pixel, or played on other content, it fails with status 1 and says where.
#   check_recording.sh BRICKFALL_RUN RECORDING GAME_DIR
set -euo pipefail
run="$(realpath "$1")" recording="$(realpath "$2")" game="$(realpath "$3")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAILED: $*"; exit 1; }

"$run" --check "$recording" "$game" >replayed 2>errors || fail "--check failed: $(cat errors)"
recorded_last="$(grep ' state # ' "$recording" | tail -1 | sed 's/.* state # //')"
[ "$(tail -1 replayed)" = "$recorded_last" ] || fail "the replay's last state is $(tail -1 replayed)"

lines="$(wc -l <"$recording")"
for n in $(seq 1 "$lines"); do
  head -n "$n" "$recording" >cut.script
  "$run" --check cut.script "$game" >/dev/null 2>errors || fail "cut after line $n: $(cat errors)"
done

# One pixel more to the right in the last move of the mouse: the paddle ends elsewhere.
last_move="$(grep -n ' mouse ' "$recording" | tail -1 | cut -d: -f1)"
awk -v n="$last_move" 'NR == n { $4 = $4 + 1 } { print }' "$recording" >edited.script
status=0
"$run" --check edited.script "$game" >/dev/null 2>errors || status=$?
[ "$status" = 1 ] || fail "--check of a recording edited by a pixel ended with $status"
grep -q '^brickfall-run: edited.script line [0-9]*: tick [0-9]*: .*paddle \[[0-9]*,[0-9]*\] recorded, \[[0-9]*,[0-9]*\] replayed' errors ||
  fail "--check said: $(cat errors)"

# Other content: one colour of the palette changed.
cp -r "$game" other
status_pcx=other/data/STATUS.PCX
printf '\x3f' | dd of="$status_pcx" bs=1 seek=$(($(stat -c %s "$status_pcx") - 1)) conv=notrunc 2>/dev/null
status=0
"$run" --check "$recording" other >/dev/null 2>errors || status=$?
[ "$status" = 1 ] && grep -q "recording made on other content" errors || fail "on other content: $status $(cat errors)"
