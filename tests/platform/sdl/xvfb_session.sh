# Sourced by the end-to-end and install tests and the CPU benchmark: a work directory, a private
# Xvfb that picks a free display itself and names it on a pipe (no xauth, no clash with another
# run), and the clean-up of both and of the game's process ($game_pid) on exit.
work="$(mktemp -d)"
xvfb_pid="" game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb with a screen of WIDTHxHEIGHT (1280x1024 by default) and exports DISPLAY, SDL's
# drivers and a settings file of the run's own whose screenshots go to $work/shots, and a data
# folder of its own (the flight recorder's recordings go there). False if Xvfb does not come up
# within 10 seconds.
start_xvfb() {
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display
  read -r -t 10 display <"$work/display" || return 1
  export DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  export BRICKFALL_SETTINGS="$work/settings.ini" XDG_DATA_HOME="$work/data"
  printf '[screenshots]\nfolder = %s\n' "$work/shots" >"$BRICKFALL_SETTINGS"
}

# Up to 5 seconds for a condition, in steps of 50 ms.
await() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# For a test: exits with 77, skipped, when Xvfb or xdotool is not installed (./test installs them).
skip_without_xvfb() {
  local tool
  for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (./test installs it)"
      exit 77
    fi
  done
}

# For a test: fails with the reason, and what brickfall wrote on standard error to $work/stderr.
fail() { echo "FAILED: $*"; [ -f "$work/stderr" ] && sed 's/^/  brickfall: /' "$work/stderr"; exit 1; }
