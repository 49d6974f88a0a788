#!/usr/bin/env bash
# A game recorded in the real window and played back. brickfall --record under Xvfb, driven with
# xdotool through speed changes, a lost ball, a cleared level and dialogs taken away by a click
# and by a key; then brickfall-run replays the recording to the same last state and the same
# screen as the window's F12, a recording cut at any line replays to its cut, one edited by a
# pixel or played on other content fails --check, and brickfall --replay ends on the same screen.
# A practice game is recorded at its level.
#   recording_end_to_end.sh BRICKFALL BRICKFALL_RUN SCENARIO_CONTENT E2E_FIXTURE
set -euo pipefail
brickfall="$(realpath "$1")" run="$(realpath "$2")" content="$(realpath "$3")" fixture="$(realpath "$4")"
checks="$(dirname "$(realpath "${BASH_SOURCE[0]}")")/../../scenarios/check_recording.sh"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
skip_without_xvfb

start_xvfb || fail "Xvfb did not start"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$content" twolevels "$work/game" || fail "cannot write the scenario content"
recording="$work/game.script"

# F12 in the game whose standard output is $1; $shot is then the newest screenshot.
screenshot() {
  out="$1" shots="$(grep -c "^brickfall: screenshot" "$1" || true)"
  xdotool key F12
  await '[ "$(grep -c "^brickfall: screenshot" "$out")" -gt "$shots" ]' || fail "F12 wrote no screenshot"
  shot="$(sed -n 's/^brickfall: screenshot //p' "$out" | tail -1)"
}
expect_clean_exit() {
  for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.01; done
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "brickfall ended with status $status after $1"
}

cd "$work/game"
"$brickfall" --record "$recording" >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 480 360 click 1  # captures the mouse; no click for the game
await '[[ "$(xdotool getwindowname "$window")" == *"Ctrl+F10 releases the mouse"* ]]' || fail "the click did not capture"
# The recording's first lines are there from the game's first tick on.
await 'grep -q "^clock " "$recording"' || fail "the recording has no clock line: $(head -3 "$recording")"
directions="$("$fixture" launches $(sed -n 's/^clock //p' "$recording") 40)"

# Speed 3 to 0 by way of the fastest's bound and back: the ball then moves at every tick.
xdotool key plus plus plus plus minus plus
sleep 0.3
# Each round launches with Space and sends the paddle to the far left. On level 1 a ball launched
# right strikes the level's one brick; on level 2 one launched left does (and wins the game); any
# other is lost past the paddle. Every round ends in a dialog, taken away by a click or a key. A
# lost ball costs a spare; winning the game starts a new one with six.
level=1 lives=6 lost=0 cleared=0 round=0
while [ "$lost" = 0 ] || [ "$cleared" = 0 ]; do
  [ "$round" -lt 8 ] || fail "eight rounds without both a lost ball and a cleared level: $directions"
  direction="${directions:$round:1}"
  if { [ "$level" = 1 ] && [ "$direction" = R ]; } || { [ "$level" = 2 ] && [ "$direction" = L ]; }; then
    cleared=$((cleared + 1)) level=$((3 - level))
    [ "$level" = 2 ] || lives=6
  else
    lost=$((lost + 1)) lives=$((lives - 1))
  fi
  xdotool key space
  sleep 0.2
  xdotool mousemove_relative -- -1000 0
  sleep 3
  if [ $((round % 2)) = 0 ]; then xdotool click 1; else xdotool key x; fi
  sleep 0.5
  round=$((round + 1))
done
# The served ball rests on the paddle, carried a little to the right: a still screen for F12.
xdotool mousemove_relative -- 30 0
sleep 0.5
screenshot "$work/stdout"
window_shot="$shot"
xdotool key Escape
expect_clean_exit "Escape"
cd "$work"
[ "$(tail -1 "$recording")" = "at $(sed -n 's/^at \([0-9]*\) quit$/\1/p' "$recording") quit" ] ||
  fail "the recording does not end with quit: $(tail -1 "$recording")"

# The game the rounds played: its last state, and the screen F12 showed, headless.
recorded_last="$(grep ' state # ' "$recording" | tail -1 | sed 's/.* state # //')"
grep -q "\"level\":$((level - 1)),\"lives\":$lives," <<<"$recorded_last" ||
  fail "not level $level with $lives spare balls after $lost lost and $cleared cleared: $recorded_last"

last_tick="$(sed -n 's/^at \([0-9]*\) quit$/\1/p' "$recording")"
{ cat "$recording"; echo "at $last_tick shot replayed.png"; } >with-shot.script
"$run" with-shot.script game >/dev/null || fail "the replay with a shot failed"
"$fixture" same "$window_shot" replayed.png || fail "the replay's screen is not the window's"

# Cut, edited and on other content.
bash "$checks" "$run" "$recording" game || fail "the checks of the recording failed"

# In the window at eight times the pace, to the same last screen, held until Escape.
printf '[screenshots]\nfolder = %s\n[game]\nreplay_speed = 8\n' "$work/shots" >"$BRICKFALL_SETTINGS"
cd "$work/game"
"$brickfall" --replay "$recording" >"$work/replay-stdout" 2>"$work/stderr" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no replay window"
await '[[ "$(xdotool getwindowname "$window")" == "brickfall - replay"* ]]' || fail "the title says $(xdotool getwindowname "$window")"
# Up to half a minute: a slow machine (the sanitizers' build, under load) replays well below 8x.
for _ in $(seq 60); do
  [[ "$(xdotool getwindowname "$window")" == *"replay ended at tick $last_tick"* ]] && break
  sleep 0.5
done
[[ "$(xdotool getwindowname "$window")" == *"replay ended at tick $last_tick"* ]] ||
  fail "the replay's title says $(xdotool getwindowname "$window")"
xdotool windowfocus --sync "$window"
screenshot "$work/replay-stdout"
"$fixture" same "$window_shot" "$shot" || fail "the window's replay ends on another screen"
xdotool key Escape
expect_clean_exit "Escape in the replay"
# A practice game, started at level 2, is recorded with its level and checks out headless.
printf '[screenshots]\nfolder = %s\n' "$work/shots" >"$BRICKFALL_SETTINGS"
practice="$work/practice.script"
"$brickfall" --level 2 --record "$practice" >/dev/null 2>"$work/stderr" &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall \(practice\)' | head -1)" ||
  fail "no practice window"
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" 480 360 click 1
sleep 0.3
xdotool key space
sleep 0.5
xdotool mousemove_relative -- -40 0
sleep 1
xdotool key Escape
expect_clean_exit "Escape in a practice game"
grep -qx "level 2" "$practice" || fail "the practice recording does not name its level: $(head -4 "$practice")"
grep ' state # ' "$practice" | tail -1 | grep -q '"level":1,' || fail "the practice game was not played at level 2"
"$run" --check "$practice" "$work/game" >/dev/null || fail "the practice recording does not check out headless"
echo "recorded $(wc -l <"$recording") lines in $round rounds ($lost lost, $cleared cleared), $(wc -c <"$recording") bytes"
