#!/usr/bin/env bash
# Benchmark: the CPU that brickfall uses under Xvfb, as a share of one core, while the ball rests
# on the paddle and nothing moves, and while it flies. Not run by ctest.
#   bench_cpu.sh BUILD_DIR [SECONDS]   (10 by default; SDL_RENDER_DRIVER picks the renderer)
# Goal: under 1% of one core while the ball rests.
set -euo pipefail
build="$(realpath "$1")" seconds="${2:-10}"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
start_xvfb
printf '%b' "${BRICKFALL_BENCH_SETTINGS:-}" >>"$BRICKFALL_SETTINGS"
# A paddle as wide as the play area and no bricks: once launched, the ball flies for ever.
"$build/tests/sdl/e2e_fixture" make "$work/game" endless
cd "$work/game"
"$build/brickfall" 2>"${BRICKFALL_BENCH_STDERR:-$work/stderr}" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)"
xdotool windowfocus --sync "$window"

ticks_per_second="$(getconf CLK_TCK)"
# CPU ticks of the whole process, and of the game's two threads (the game and the tick source)
# apart from the presenting, which under Xvfb is software rendering and says nothing of a desktop.
cpu_ticks() {
  local game=0 t
  for t in /proc/"$game_pid"/task/*; do
    case "$(cat "$t/comm")" in
      brickfall-game|brickfall-ticks) game=$((game + $(awk '{print $14 + $15}' "$t/stat"))) ;;
    esac
  done
  echo "$(awk '{print $14 + $15}' "/proc/$game_pid/stat") $game"
}
share() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.2f%%", 100 * t / hz / s }'; }
measure() {
  local before after
  read -r -a before <<<"$(cpu_ticks)"
  sleep "$seconds"
  read -r -a after <<<"$(cpu_ticks)"
  echo "process $(share $((after[0] - before[0]))), game and tick threads $(share $((after[1] - before[1])))"
}

sleep 2
echo "of one core over $seconds s each:"
echo "  ball resting on the paddle: $(measure)"
xdotool key space
sleep 1
echo "  ball flying at speed 3:     $(measure)"
xdotool key plus plus plus
sleep 1
echo "  ball flying at speed 0:     $(measure)"
