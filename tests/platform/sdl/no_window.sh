#!/usr/bin/env bash
# What the environment names that would hang the game or hide it: a display with no X server
# behind it, a FIFO as SDL's file of gamepad mappings, a device as the test gamepad's script.
# Each is said in one line, and the game still ends on SIGTERM. And the menu entry's --own, and
# which DATA.BIN its failure is about.
#   no_window.sh BRICKFALL E2E_FIXTURE
set -euo pipefail
brickfall="$(realpath "$1")" fixture="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
"$fixture" make "$work/game" || fail "cannot write the test content"
cd "$work/game"
export BRICKFALL_SETTINGS="$work/settings.ini" SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# SDL's D-Bus and X libraries keep memory to the end: no leak of the game's, as in the end-to-end test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A display that no X server serves: refused at once with the line for no display, status 1.
display=1000
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
status=0
DISPLAY=":$display" timeout -k 1 10 "$brickfall" >/dev/null 2>"$work/stderr" || status=$?
[ "$status" = 1 ] || fail "a display without a server ended with status $status, not 1"
grep -qx "brickfall: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)" "$work/stderr" ||
  fail "a display without a server said: $(cat "$work/stderr")"

# VARIABLE VALUE LINE: the game, on SDL's window-less driver as SDL_VIDEODRIVER asks, with VARIABLE
# set to VALUE, says LINE and ends on SIGTERM within seconds.
expect_ignored() {
  local status=0
  env "$1=$2" SDL_VIDEODRIVER=offscreen timeout -k 2 3 "$brickfall" >/dev/null 2>"$work/stderr" || status=$?
  [ "$status" != 137 ] || fail "with $1=$2 the game did not end on SIGTERM"
  grep -qxF "$3" "$work/stderr" || fail "with $1=$2 the game said: $(cat "$work/stderr")"
}
mkfifo "$work/mappings"
expect_ignored SDL_GAMECONTROLLERCONFIG_FILE "$work/mappings" \
  "brickfall: SDL_GAMECONTROLLERCONFIG_FILE names $work/mappings: not a regular file; playing on without its mappings"
expect_ignored BRICKFALL_TEST_GAMEPAD /dev/zero \
  "brickfall: cannot use the test gamepad's script /dev/zero: not a regular file"

# --own, as the menu entry starts the game, passes over a DATA.BIN in the current directory; the
# failure line names the game directory used.
mkdir -p "$work/share/brickfall" "$work/home"
: >"$work/share/brickfall/DATA.BIN"
echo "another program's file" >"$work/home/DATA.BIN"
status=0
(cd "$work/home" && XDG_DATA_HOME="$work/share" SDL_VIDEODRIVER=offscreen timeout -k 1 10 "$brickfall" --own \
  >/dev/null 2>"$work/stderr") || status=$?
[ "$status" = 1 ] || fail "--own on a broken directory of one's own ended with status $status, not 1"
grep -q "^brickfall: data\\\\STATUS.PCX: .*(game directory: $work/share/brickfall, over .*)$" "$work/stderr" ||
  fail "--own on a broken directory of one's own said: $(cat "$work/stderr")"
# A broken DATA.BIN of the player's own, which hides the installed one, is named with its folder.
cp -r "$work/game/data" "$work/share/brickfall/"
echo "not a level file" >"$work/share/brickfall/DATA.BIN"
status=0
(cd "$work/home" && XDG_DATA_HOME="$work/share" SDL_VIDEODRIVER=offscreen timeout -k 1 10 "$brickfall" --own \
  >/dev/null 2>"$work/stderr") || status=$?
[ "$status" = 1 ] || fail "a broken DATA.BIN of one's own ended with status $status, not 1"
grep -qF "(this DATA.BIN is $work/share/brickfall/DATA.BIN, which is read before the installed content in " \
  "$work/stderr" || fail "a broken DATA.BIN of one's own said: $(cat "$work/stderr")"
echo "no window: a display without a server refused; a FIFO of mappings and a device as a pad's script ignored"
