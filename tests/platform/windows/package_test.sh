#!/usr/bin/env bash
# The Windows package, tried under Wine:
#   package_test.sh files BUILD FILE_LIST         the zip holds exactly FILE_LIST
#   package_test.sh victory BUILD WINE PREFIX LEVELS
#     unpacked into a folder of its own (a space and UTF-8 in its name) and run from elsewhere:
#     --help names the real folders; a victory on LEVELS, the player's own DATA.BIN over the
#     shipped content, lands in %APPDATA%\brickfall\PALMAR.BIN; nothing is written beside it
#   package_test.sh window BUILD WINE PREFIX NATIVE_BUILD
#     the game's window under Xvfb: the shipped first level, F12's 320 x 200 shot equal to the
#     headless runner's, a click that launches the ball, a close that exits 0. PREFIX is this
#     test's own: its wineserver, which keeps the display it started with, is ended around it.
set -euo pipefail
mode="$1" build="$(realpath "$2")"
zip="$(ls "$build"/package/brickfall-*-windows-x64.zip 2>/dev/null | tail -1)"
[ -n "$zip" ] || { echo "FAILED: no package in $build/package (cpack -G ZIP makes it)"; exit 1; }
top="$(basename "$zip" .zip)"

if [ "$mode" = files ]; then
  diff -u "$3" <(unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$top/||" | LC_ALL=C sort) ||
    { echo "FAILED: the package's files are not those of $3"; exit 1; }
  exit 0
fi

wine="$3" extra="$(realpath "$5")"
export WINEPREFIX="$(realpath "$4")" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The work folder, Xvfb, the game's process and their clean-up, as for the native window's tests.
source "$(dirname "${BASH_SOURCE[0]}")/../sdl/xvfb_session.sh"
unpacked="$work/unpacked to $(printf 'd\xc3\xa9j\xc3\xa0')"
mkdir -p "$unpacked" "$work/elsewhere"
unzip -q "$zip" -d "$unpacked"
unpacked="$unpacked/$top"
before="$(cd "$unpacked" && find . | LC_ALL=C sort)"
# The prefix's own roaming application data, where the player's folder is.
"$wine" cmd /c echo %APPDATA% >/dev/null 2>&1 || true
appdata="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming | head -1)"
[ -d "$appdata" ] || fail "no AppData\\Roaming in the Wine prefix"
player="$appdata/brickfall"
rm -rf "$player"
cd "$work/elsewhere"

if [ "$mode" = victory ]; then
  "$wine" "$unpacked/brickfall-run.exe" --help >"$work/help" 2>"$work/stderr" || fail "--help failed"
  grep -q '^  your own: .*\\AppData\\Roaming\\brickfall$' "$work/help" || fail "--help does not name AppData\\Roaming\\brickfall: $(cat "$work/help")"
  grep -q "^  installed: .*\\\\$top\$" "$work/help" || fail "--help does not name the unpacked folder: $(cat "$work/help")"
  mkdir -p "$player"
  cp "$extra" "$player/DATA.BIN"
  # Space every 300 ticks: each launch takes one of the two bricks, or none.
  { echo "clock 2000-01-01 12:00:00"; for i in $(seq 0 40); do echo "at $((i * 300)) key 32"; done; } >win.script
  "$wine" "$unpacked/brickfall-run.exe" win.script >"$work/stdout" 2>"$work/stderr" || fail "brickfall-run.exe exited $?"
  [ -f "$player/PALMAR.BIN" ] || fail "no PALMAR.BIN in AppData\\Roaming\\brickfall"
  head -c 20 "$player/PALMAR.BIN" | grep -q '^// 01/01/00 - 12:0' || fail "PALMAR.BIN begins with $(head -c 20 "$player/PALMAR.BIN" | od -c | head -2)"
  [ "$(ls)" = win.script ] || fail "brickfall-run.exe wrote in the current folder: $(ls)"
  [ "$(cd "$unpacked" && find . | LC_ALL=C sort)" = "$before" ] || fail "something was written beside the programs"
  rm -rf "$player"
  exit 0
fi

# window
native="$extra"
skip_without_xvfb
start_xvfb || fail "Xvfb did not start"
unset SDL_VIDEODRIVER  # x11 there; SDL for Windows has its own driver, over Wine's X11
wineserver="$(dirname "$(command -v "$wine")")/wineserver"
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
"$wineserver" -k 2>/dev/null || true
trap '"$wineserver" -k 2>/dev/null || true; cleanup' EXIT
shots="$work/shots"  # the settings of start_xvfb send them there
"$wine" "$unpacked/brickfall.exe" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window"
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The headless runner's first screen of the shipped content.
printf 'at 0 shot %s\n' "$work/expected.png" >"$work/first.script"
"$native/brickfall-run" "$work/first.script" "$unpacked" >/dev/null || fail "the native runner drew no first screen"
newest() { ls -t "$shots"/*.png 2>/dev/null | grep -v -- '-[0-9]*x[0-9]*\.png$' | head -1; }
same() { "$native/tests/platform/sdl/e2e_fixture" same "$1" "$2" >/dev/null 2>&1; }
xdotool key --window "$window" F12
await '[ -n "$(newest)" ]' || fail "F12 wrote no screenshot"
first="$(newest)"
await 'same "$first" "$work/expected.png"' || fail "the shot $(basename "$first") is not the headless first screen"
# The first click captures the mouse; the next is the game's, and launches the ball.
xdotool mousemove --window "$window" 320 240 click 1
await '[[ "$(xdotool getwindowname "$window")" == *"Ctrl+F10 releases the mouse"* ]]' || fail "the click did not capture"
launched=""
for _ in $(seq 20); do
  xdotool click 1
  sleep 0.3
  xdotool key --window "$window" F12
  sleep 0.3
  shot="$(newest)"
  if [ "$shot" != "$first" ] && ! same "$shot" "$first"; then launched=yes; break; fi
done
[ -n "$launched" ] || fail "the click launched no ball"
"$native/tests/platform/sdl/close_window" "$window" || fail "cannot ask the window to close"
status=0
timeout 20 tail --pid="$game_pid" -f /dev/null || fail "the game did not end after its window was closed"
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "closing the window exited $status"
[ "$(cd "$unpacked" && find . | LC_ALL=C sort)" = "$before" ] || fail "something was written beside the programs"
rm -rf "$player"
