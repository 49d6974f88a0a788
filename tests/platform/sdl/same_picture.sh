#!/usr/bin/env bash
# The window drawn on the processor shows the very picture that SDL's OpenGL renderer shows, for
# each scaling, at the first window's size (1280 x 960) and after resizes that letterbox it to
# 960 x 720 and to an odd 933 x 700: brickfall on the shipped content under Xvfb, once with
# SDL_RENDER_DRIVER=opengl and once with =software, its window's pixels read back and compared.
# Nearest scaling is left out at 933 x 700: where a pixel's centre falls exactly between two of
# the screen's, which one it shows is up to the rounding of the GL's floating point.
#   same_picture.sh BRICKFALL WINDOW_SHOT WINDOW_WATCH GAME_DIR
set -euo pipefail
brickfall="$(realpath "$1")" shot="$(realpath "$2")" watch="$(realpath "$3")" game="$(realpath "$4")"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # as in the end-to-end test
# Room for two first windows of 1280 x 960 side by side: a window under another reads back as that.
start_xvfb 2600x1200 || fail "Xvfb did not start"
games=()
trap 'kill "${games[@]}" 2>/dev/null || true; cleanup' EXIT
settings="$BRICKFALL_SETTINGS"
cd "$game"

# shoot SCALING: the window of each renderer, both running at once, at each size, as
# $work/RENDERER-SCALING-SIZE.png
shoot() {
  printf '[screenshots]\nfolder = %s\n[display]\nscaling = %s\n' "$work/shots" "$1" >"$settings"
  local renderer windows=() i
  games=()
  for renderer in opengl software; do
    SDL_RENDER_DRIVER="$renderer" "$brickfall" 2>>"$work/stderr" &
    games+=($!)
    windows+=("$(timeout 10 xdotool search --sync --onlyvisible --pid "$!" | head -1)") || fail "no window"
  done
  xdotool windowmove "${windows[0]}" 0 0 windowmove "${windows[1]}" 1300 0
  for size in 1280x960 1000x720 1000x700; do
    for i in 0 1; do
      [ "$size" = 1280x960 ] || xdotool windowsize "${windows[$i]}" "${size%x*}" "${size#*x}"
    done
    sleep 0.5
    for i in 0 1; do
      renderer="$([ "$i" = 0 ] && echo opengl || echo software)"
      "$shot" "${windows[$i]}" "$work/$renderer-$1-$size.png" || fail "cannot read the window"
    done
  done
  kill "${games[@]}"
  wait "${games[@]}" || true
  games=()
}

for scaling in sharp nearest linear; do
  shoot "$scaling"
  for size in 1280x960 1000x720 1000x700; do
    [ "$scaling-$size" = nearest-1000x700 ] && continue
    result="$("$watch" compare "$work/opengl-$scaling-$size.png" "$work/software-$scaling-$size.png")" ||
      fail "$scaling scaling, window $size: the pictures differ: $result"
    echo "$scaling scaling, window $size: $result"
  done
done
echo "same picture: the processor draws what OpenGL draws, for every scaling and size"
