#!/usr/bin/env bash
# The real brickfall under Xvfb with SDL's X11 driver, driven with xdotool, in a directory of test
# content whose screens the headless machine draws for comparison.
#   end_to_end.sh BRICKFALL E2E_FIXTURE CLOSE_WINDOW WINDOW_SHOT WINDOW_NAMED
set -euo pipefail
brickfall="$(realpath "$1")" fixture="$(realpath "$2")" close_window="$(realpath "$3")" window_shot="$(realpath "$4")"
window_named="$(realpath "$5")"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb

# STATUS WHAT: the game must end within a second of WHAT, with STATUS.
expect_exit() {
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.01
  done
  kill -0 "$game_pid" 2>/dev/null && fail "brickfall still runs a second after $2"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = "$1" ] || fail "brickfall ended with status $status after $2"
}
expect_clean_exit() { expect_exit 0 "$1"; }
title() { xdotool getwindowname "$window"; }
size() { xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'; }

start_xvfb || fail "Xvfb did not start"
# Under AddressSanitizer: the X11 and GL libraries that SDL_Quit unloads leave blocks behind, which
# LeakSanitizer reports against unknown modules; the host's own memory is checked by its unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$fixture" make "$work/game" || fail "cannot write the test content"
(cd "$work/game" && "$fixture" expect . 40 "++-" "$work/expected.png") || fail "the headless run failed"

cd "$work/game"
"$brickfall" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!

# The window: the largest multiple of 320 x 240 that fits comfortably on 1280 x 1024.
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window"
[ "$(size)" = "960x720" ] || fail "window is $(size), not 960x720"
xdotool windowfocus --sync "$window"

# Motion before the mouse is captured does not reach the game; a click captures it and is not a
# click for the game (it would launch the ball).
xdotool mousemove --window "$window" 100 100 mousemove_relative -- 30 0
xdotool mousemove --window "$window" 480 360 click 1
await '[[ "$(xdotool getwindowname "$window")" == *"Ctrl+F10 releases the mouse"* ]]' || fail "the click did not capture"

# F12; $shot is then the newest screenshot, once both its pictures are written.
shots=0 shot=""
screenshot() {
  xdotool key F12
  shots=$((shots + 1))
  await '[ "$(grep -c "^brickfall: screenshot" "$work/stdout")" = "$shots" ]' || fail "F12 wrote no screenshot"
  shot="$(sed -n 's/^brickfall: screenshot //p' "$work/stdout" | tail -1)"
}
# The game acts on input within a few passes; a slow machine gets a few more tries.
until_shot() {
  for _ in $(seq 10); do
    screenshot
    if eval "$1" 2>/dev/null; then return 0; fi
    sleep 0.3
  done
  eval "$1"  # once more, to show why
}
until_framed() {  # what the window shows, once drawn
  for _ in $(seq 20); do
    "$window_shot" "$window" "$work/window.png" && eval "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  eval "$1"
}

# 40 mickeys are 40 driver units, 20 pixels; two + and a - leave the speed at 2, three boxes.
xdotool mousemove_relative -- 40 0
xdotool key plus plus minus
until_shot '"$fixture" same "$shot" "$work/expected.png"' || fail "the screenshot is not the expected screen"
"$fixture" enlarged "$shot" "${shot%.png}-1600x1200.png" || fail "the 1600 x 1200 screenshot is wrong"
# F12 says so in the window's title for two seconds, then the title is as it was.
await '[ "$(title)" = "brickfall - Screenshot saved" ]' || fail "the title says '$(title)' after F12"
await '[[ "$(title)" == *"Ctrl+F10 releases the mouse"* ]]' || fail "the title still says '$(title)'"

# What F12 takes reaches the window as well, even a change that F12 came upon before the window
# was drawn: keys that change the speed gauge and back again, F12 at once, then the settled screen.
for _ in $(seq 12); do
  xdotool key --delay 6 plus minus F12
  shots=$((shots + 1))
  await '[ "$(grep -c "^brickfall: screenshot" "$work/stdout")" = "$shots" ]' || fail "F12 wrote no screenshot"
  until_shot '"$fixture" same "$shot" "$work/expected.png"' || fail "the screenshot is not the expected screen"
  until_framed '"$fixture" shows "$work/window.png" "$shot"' || fail "the window does not show the screen that F12 saved"
done

# With no window manager to make it fullscreen, F11 gives the window the display's size itself,
# and the picture is laid out for that size; F11 again brings the window back as it was. The
# ball rests, so the window shows the same before and after.
"$window_shot" "$window" "$work/windowed.png" || fail "cannot read the window"
xdotool key F11
await '[ "$(size)" = "1280x1024" ]' || fail "fullscreen: the window is $(size), not 1280x1024"
until_framed '"$fixture" framed "$work/window.png" 0 32 1280 960' || fail "fullscreen: the picture is not laid out for 1280 x 1024"
xdotool key F11
await '[ "$(size)" = "960x720" ]' || fail "back from fullscreen: the window is $(size), not 960x720"
until_framed '"$fixture" same "$work/window.png" "$work/windowed.png"' || fail "back from fullscreen: the window shows another picture"

xdotool key space
until_shot '"$fixture" launched "$shot" "$work/expected.png"' || fail "Space did not launch the ball"

# P pauses the flying ball, as the window going to the background does, and says so in the
# title; F12 still works then. The Pause key goes on.
xdotool key p
await '[ "$(title)" = "brickfall (paused)" ]' || fail "the title says '$(title)' after P"
sleep 0.3  # a frame the game had drawn as the pause came is shown by then
screenshot
paused="$work/paused.png"
cp "$shot" "$paused"
sleep 0.5
screenshot
"$fixture" same "$shot" "$paused" || fail "the ball moved while paused"
xdotool key Pause
await '[ "$(title)" != "brickfall (paused)" ]' || fail "the title still says '$(title)' after Pause"
until_shot '! "$fixture" same "$shot" "$paused"' || fail "the ball did not go on after Pause"

# Closing the window ends the game through its shutdown, with status 0, within a second.
"$close_window" "$window"
expect_clean_exit "its window was closed"

# SIGTERM ends the game the same way, and so does SIGHUP (the terminal closed).
for signal in TERM HUP; do
  "$brickfall" >/dev/null 2>"$work/stderr" &
  game_pid=$!
  timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' >/dev/null || fail "no window before SIG$signal"
  kill "-$signal" "$game_pid"
  expect_clean_exit "SIG$signal"
done

# Standard output a closed pipe (brickfall | head -1): F12's line cannot be written, and the game
# goes on all the same until its window is closed.
rm -f "$work/status"
{ ended=0; "$brickfall" 2>"$work/stderr" || ended=$?; echo "$ended" >"$work/status"; } | true &
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window with stdout closed"
xdotool windowfocus --sync "$window"
pictures="$(ls "$work/shots" | wc -l)"
xdotool key F12
await '[ "$(ls "$work/shots" | wc -l)" -gt "$pictures" ]' || fail "with stdout closed F12 saved nothing"
await '[ -f "$work/status" ] || [ "$(title)" = "brickfall - Screenshot saved" ]' || true
[ ! -f "$work/status" ] || fail "with stdout closed brickfall ended at F12, with status $(cat "$work/status")"
"$close_window" "$window"
await '[ -f "$work/status" ]' || fail "with stdout closed brickfall did not end when its window was closed"
[ "$(cat "$work/status")" = 0 ] || fail "with stdout closed brickfall ended with status $(cat "$work/status")"

# A FIFO as DATA.BIN would wait for a writer for ever: it is refused at once.
cp -r "$work/game" "$work/fifo"
rm "$work/fifo/DATA.BIN"
mkfifo "$work/fifo/DATA.BIN"
# Standard error is a file here, as when the game is started from a menu: the line is also shown
# in a box, which the player closes.
(cd "$work/fifo" && exec "$brickfall" >/dev/null 2>"$work/stderr") &
game_pid=$!
box="$("$window_named" brickfall)" || fail "a failed start-up showed no box: $(cat "$work/stderr")"
[ "$(cat "$work/stderr")" = "brickfall: DATA.BIN: not a regular file (game directory: the current directory)" ] ||
  fail "a FIFO as DATA.BIN: $(cat "$work/stderr")"
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the failed start-up's box did not wait for the player"
"$close_window" "$box"
expect_exit 1 "its box was closed"

# A gamepad, SDL's virtual joystick played from a file through the test-only BRICKFALL_TEST_GAMEPAD:
# the title names it; the stick pushes the paddle to the right edge, the shoulders are + and -, A
# launches; a short press of Back does nothing and Back held for a second ends the game.
(cd "$work/game" && "$fixture" expect . 1000 "++-" "$work/expected-pad.png") || fail "the headless run failed"
pad="$work/pad"
: >"$pad"
BRICKFALL_TEST_GAMEPAD="$pad" "$brickfall" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window with a pad"
xdotool windowfocus --sync "$window"
await '[[ "$(xdotool getwindowname "$window")" == *"brickfall test pad: hold Back to quit"* ]]' ||
  fail "the title does not name the pad: $(xdotool getwindowname "$window")"
shots=0
play() { echo "$*" >>"$pad"; }
press() { play "$1 1"; sleep 0.1; play "$1 0"; sleep 0.1; }
play leftx 32767
sleep 1.5  # the paddle crosses the 280 pixels in less than a second
play leftx 0
press rightshoulder
press rightshoulder
press leftshoulder
until_shot '"$fixture" same "$shot" "$work/expected-pad.png"' || fail "the pad's screen is not the expected one"
press a
until_shot '"$fixture" launched "$shot" "$work/expected-pad.png"' || fail "A did not launch the ball"
press back
sleep 1.5
kill -0 "$game_pid" 2>/dev/null || fail "a short press of Back ended the game"
play back 1
sleep 1
expect_clean_exit "Back was held for a second"
if grep -q "gamepad" "$work/stderr"; then fail "the pad's script was not played"; fi

# A start-up failure: one line on standard error naming the file, and status 1. The DATA.BIN makes
# the directory the game directory; its pictures are missing.
mkdir "$work/empty"
cd "$work/empty"
touch DATA.BIN
# On a terminal the line is enough: no box, status 1 at once.
status=0
script -qec "timeout 10 $(printf %q "$brickfall") >/dev/null" /dev/null >"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "a failed start-up on a terminal ended with status $status"
tr -d '\r' <"$work/stderr" >"$work/line"
[ "$(wc -l <"$work/line")" = 1 ] || fail "a failed start-up wrote $(wc -l <"$work/line") lines"
grep -q "STATUS.PCX" "$work/line" || fail "the failure line does not name the picture"
# A box that nobody closes still ends on SIGTERM.
"$brickfall" >/dev/null 2>"$work/stderr" &
game_pid=$!
"$window_named" brickfall >/dev/null || fail "a failed start-up showed no box: $(cat "$work/stderr")"
kill -TERM "$game_pid"
expect_exit 143 "SIGTERM while its box was shown"
echo "end-to-end: window, capture, paddle, speed gauge, screenshots and their note, fullscreen, launch, pause, close," \
  "SIGTERM, SIGHUP, a closed stdout, a FIFO, a gamepad and a failed start-up and its box as expected"
