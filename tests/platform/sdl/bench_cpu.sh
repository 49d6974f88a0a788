#!/usr/bin/env bash
# Benchmark: the CPU that brickfall takes under Xvfb in a 1280 x 960 window, as shares of one
# core for the whole process and for each of its threads, with the presents a second that reach
# the window: while the ball rests on the paddle, and while it flies at the game's own speed 3
# and at speed 0; for each scaling setting, and for sharp and nearest scaling through the
# renderer that SDL picks when asked for OpenGL by name (Mesa's llvmpipe on a machine without a
# GPU). Not run by ctest.
#   bench_cpu.sh BUILD_DIR [SECONDS]   (5 by default)
# Goals on a machine without a GPU: at most 15% of one core while the ball flies, with the
# picture as sharp as through the renderer; under 1% while it rests.
set -euo pipefail
build="$(realpath "$1")" seconds="${2:-5}"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
watch="$build/tests/platform/sdl/window_watch"
[ -x "$watch" ] || { echo "bench_cpu.sh: $watch is missing (it needs libxdamage-dev)" >&2; exit 1; }
# 1600 x 1200 makes the first window 1280 x 960, the largest 4:3 multiple that leaves room.
start_xvfb 1600x1200
settings="$BRICKFALL_SETTINGS"
# A paddle as wide as the play area and no bricks: once launched, the ball flies for ever.
"$build/tests/platform/sdl/e2e_fixture" make "$work/game" endless
cd "$work/game"
ticks_per_second="$(getconf CLK_TCK)"

# "name#id ticks" for every thread of the game, then "process ticks" and "xvfb ticks".
cpu_ticks() {
  local t
  for t in /proc/"$game_pid"/task/*; do
    local name
    name="$(cat "$t/comm")"
    [ "${t##*/}" = "$game_pid" ] && name="main($name)"
    echo "$name#${t##*/} $(awk '{print $14 + $15}' "$t/stat")"
  done
  echo "process $(awk '{print $14 + $15}' "/proc/$game_pid/stat")"
  echo "xvfb $(awk '{print $14 + $15}' "/proc/$xvfb_pid/stat")"
}

# One line: the process's share and the presents a second; every thread's share, threads of one
# name (llvmpipe-0, llvmpipe-1, ... count as one name) as their sum and the range of each; and
# the X server's share, which is not the game's.
measure() {
  local before after presents
  before="$(cpu_ticks)"
  presents="$("$watch" presents "$window" "$seconds")"
  after="$(cpu_ticks)"
  join <(sort <<<"$before") <(sort <<<"$after") | awk -v hz="$ticks_per_second" -v s="$seconds" -v p="$presents" '
    { share = 100 * ($3 - $2) / hz / s; name = $1; sub(/#[0-9]+$/, "", name) }
    name == "process" { total = share; next }
    name == "xvfb" { xvfb = share; next }
    {
      if (name ~ /-[0-9]+$/) { sub(/-[0-9]+$/, "-N", name) }
      if (!(name in count)) { order[++names] = name; low[name] = share; high[name] = share }
      count[name]++; sum[name] += share
      if (share < low[name]) low[name] = share
      if (share > high[name]) high[name] = share
    }
    END {
      line = ""
      for (i = 1; i <= names; i++) {
        n = order[i]
        if (count[n] == 1) part = sprintf("%s %.1f", n, sum[n])
        else part = sprintf("%s x%d %.1f (%.1f-%.1f each)", n, count[n], sum[n], low[n], high[n])
        line = line (i > 1 ? ", " : "") part
      }
      printf "process %5.1f%%, %5.1f presents/s | %s | Xvfb %.1f%%\n", total, p, line, xvfb
    }'
}

run() {  # run NAME SCALING [ENVIRONMENT...]
  local name="$1" scaling="$2"
  shift 2
  printf '[screenshots]\nfolder = %s\n[display]\nscaling = %s\n' "$work/shots" "$scaling" >"$settings"
  env "$@" "$build/brickfall" 2>"$work/stderr" &
  game_pid=$!
  window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)"
  xdotool windowfocus --sync "$window"
  echo "$name, window $(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p'):"
  sleep 2
  echo "  ball resting:       $(measure)"
  xdotool key space
  sleep 1
  echo "  flying at speed 3:  $(measure)"
  xdotool key plus plus plus
  sleep 1
  echo "  flying at speed 0:  $(measure)"
  kill "$game_pid"
  wait "$game_pid" || true
  game_pid=""
}

echo "shares of one core over $seconds s each: the process | its threads by name | the X server:"
run "sharp scaling (the default)" sharp
run "nearest scaling" nearest
run "linear scaling" linear
run "sharp scaling through SDL's OpenGL renderer (SDL_RENDER_DRIVER=opengl)" sharp SDL_RENDER_DRIVER=opengl
run "nearest scaling through SDL's OpenGL renderer: one plain stretch" nearest SDL_RENDER_DRIVER=opengl
