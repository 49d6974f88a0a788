#!/usr/bin/env bash
# brickfall-edit under Xvfb, driven with xdotool: the default pack opened, a level painted with
# clicks, drags and keys, undone and redone, saved, played in the game and back; then the saved
# pack checked and run. The editor's pictures for the documentation are written to SHOTS_DIR.
#   editor_end_to_end.sh EDITOR BRICKFALL CHECK RUN GAME_DIR CLOSE_WINDOW WINDOW_SHOT SHOTS_DIR
set -euo pipefail
editor="$(realpath "$1")" game="$(realpath "$2")" check="$(realpath "$3")" run="$(realpath "$4")"
content="$(realpath "$5")" close_window="$(realpath "$6")" window_shot="$(realpath "$7")" shots_dir="$8"

source "$(dirname "${BASH_SOURCE[0]}")/../platform/sdl/xvfb_session.sh"
skip_without_xvfb
# The editor asks before closing with unsaved changes, a signal's request too: a test that fails
# halfway ends it outright.
trap '[ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null; cleanup' EXIT
command -v compare >/dev/null 2>&1 || { echo "skipped: ImageMagick's compare is not installed"; exit 77; }
start_xvfb || fail "Xvfb did not start"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$shots_dir"

# CROP A.png B.png: whether the two pictures are the same within WxH+X+Y.
same_region() {
  convert "$2" -crop "$1" +repage "$work/a.png" && convert "$3" -crop "$1" +repage "$work/b.png" || fail "cannot crop"
  [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" = "0" ]
}

cp -r "$content" "$work/pack"
rm -f "$work/pack/PALMAR.BIN"
# The game the editor starts is the one beside it: the one under test.
[ "$(dirname "$editor")" = "$(dirname "$game")" ] || fail "the editor and the game are not side by side"
"$editor" "$work/pack" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name ' - brickfall-edit$' | head -1)" || fail "no window"
xdotool windowfocus --sync "$window"
title() { xdotool getwindowname "$window"; }
[ "$(title)" = "pack - brickfall-edit" ] || fail "the title is '$(title)'"

# Where the level lies in the 1280 x 800 window with ImGui's default look: its 320 x 200 screen
# at 4:3 from (316, 26), 626 x 469.5. The centre of cell (column, row); the game shows its row y
# on screen row y + 1.
cell() { echo "$((316 + ($1 * 16 + 8) * 626 / 320)) $((26 + ($2 * 8 + 5) * 4695 / 2000))"; }
# A few of the editor's frames between one event and the next: on a busy machine a frame takes
# longer, and a button released in the same frame as the next move would draw on.
step() { sleep 0.3; }
move() { xdotool mousemove --window "$window" $(cell "$1" "$2"); step; }
press() { xdotool key "$@"; step; }

# A run along row 6 with the first kind, dragged; a brick of 3 hit points; a brick cleared with
# the right button; a straight line of 2s along row 0 although the mouse ends a row lower.
move 3 6; xdotool mousedown 1; step
for column in 5 7 9; do move "$column" 6; done
xdotool mouseup 1; step
press 3; move 15 7; xdotool click 1; step
move 1 2; xdotool click 3; step
press 2; move 0 0; xdotool keydown shift mousedown 1; step
move 3 1; move 5 1
xdotool mouseup 1 keyup shift; step
await '[ "$(title)" = "*pack - brickfall-edit" ]' || fail "the title shows no unsaved change: '$(title)'"
# Undone and redone.
press ctrl+z
press ctrl+y
# Closing with unsaved changes asks first: the window stays.
"$close_window" "$window"; sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the editor closed with unsaved changes without asking"
xdotool windowfocus --sync "$window"; step
"$window_shot" "$window" "$shots_dir/editor-close-question.png" || fail "cannot read the window"
press Escape

# The pictures for the documentation: the painted level with a brick's hit points on hover.
move 15 7; sleep 0.5
"$window_shot" "$window" "$shots_dir/editor.png" || fail "cannot read the window"

press ctrl+s
await '[ "$(title)" = "pack - brickfall-edit" ]' || fail "the title after Ctrl+S is '$(title)'"
expected="22222200000000000000 00000000000000000000 00111111100111111110 01111111100111111110
01111111100111111110 00000000000000000000 00011111110000000000 00000000000000030000
00000000000000000000 00000000000000000000"
[ "$(sed -n '4,13p' "$work/pack/DATA.BIN" | tr -d '\r' | tr '\n' ' ' | sed 's/ $//')" = "$(echo $expected)" ] \
  || fail "level 1 was saved as: $(sed -n '3,13p' "$work/pack/DATA.BIN")"
# Every other level as it was, byte for byte.
cmp <(sed -n '14,$p' "$content/DATA.BIN") <(sed -n '14,$p' "$work/pack/DATA.BIN") || fail "other levels changed"

# F5: the level in the game, the editor hidden; Escape ends the game and the editor is back as
# it was.
move 19 9; xdotool mousemove --window "$window" 5 795; step
"$window_shot" "$window" "$work/before-play.png" || fail "cannot read the window"
press F5
played="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall( |$)' | head -1)" || fail "the game did not open"
sleep 1
"$window_shot" "$played" "$shots_dir/editor-test-play.png" || fail "cannot read the game's window"
xdotool windowfocus --sync "$played"
xdotool key Escape
await '[ -n "$(xdotool search --onlyvisible --name " - brickfall-edit$")" ]' || fail "the editor did not come back"
sleep 0.5
"$window_shot" "$window" "$work/after-play.png" || fail "cannot read the window"
# The same level, list and choices; only the line under the level says how the play went.
same_region 1280x500+0+0 "$work/before-play.png" "$work/after-play.png" || fail "the editor came back otherwise than it was"

"$close_window" "$window"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "brickfall-edit ended with status $status"

"$check" --werror "$work/pack" >"$work/check.txt" 2>&1 || { cat "$work/check.txt"; fail "brickfall-check --werror"; }
# The game's own opening screen of the saved level 1, beside the one of the pack as it was: they
# differ exactly in the cells painted and cleared.
printf 'at 1 shot saved.png\nat 2 key 27\n' | "$run" --shots "$work" - "$work/pack" >/dev/null || fail "brickfall-run on the saved pack"
printf 'at 1 shot shipped.png\nat 2 key 27\n' | "$run" --shots "$work" - "$content" >/dev/null || fail "brickfall-run on the shipped pack"
region_differs() {  # column row: whether that cell's 16 x 8 pixels differ
  ! same_region "16x8+$(($1 * 16))+$(($2 * 8 + 1))" "$work/saved.png" "$work/shipped.png"
}
for painted in "3 6" "9 6" "15 7" "1 2" "0 0" "5 0"; do
  region_differs $painted || fail "cell $painted is not painted in brickfall-run's shot"
done
for untouched in "2 6" "10 6" "14 7" "2 2" "6 0" "5 1"; do
  region_differs $untouched && fail "cell $untouched changed in brickfall-run's shot"
done
echo "brickfall-edit painted, saved and played a level"
