#!/usr/bin/env bash
# brickfall-run from outside: a script operand that is no regular file is refused at once with
# exit status 2, a shot that would write outside its folder or into no regular file is refused
# before the run, and a closed standard output ends nothing.
#   script_files.sh BRICKFALL_RUN SCENARIO_CONTENT
set -euo pipefail
run="$(realpath "$1")" content="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
cd "$work"

# SCRIPT MESSAGE: refused within seconds (a FIFO must not wait for a writer), saying MESSAGE.
expect_refused() {
  local status=0
  timeout 5 "$run" "$1" >/dev/null 2>stderr || status=$?
  [ "$status" = 2 ] || fail "the script $1 ended with status $status, not 2"
  [ "$(cat stderr)" = "brickfall-run: $1: $2" ] || [ "$(cat stderr)" = "brickfall-run: $1 $2" ] || fail "the script $1 was refused with: $(cat stderr)"
}
mkdir folder
expect_refused folder "a folder, not a regular file"
mkfifo fifo
expect_refused fifo "not a regular file"
ln -s /dev/zero zero
expect_refused zero "not a regular file"
expect_refused missing "cannot open: no such file"
head -c 5000 /dev/zero | tr '\0' '#' >long.script
expect_refused long.script "line 1: the line is longer than 4096 bytes"

# Standard input that is closed, a folder, without line feeds or without end: refused, status 2.
# STDIN_TEST MESSAGE: `brickfall-run -` with standard input as the function sets it up.
expect_stdin_refused() {
  local status=0
  "$1" 2>stderr || status=$?
  [ "$status" = 2 ] || fail "standard input as $1 ended with status $status, not 2"
  [ "$(cat stderr)" = "brickfall-run: standard input$2" ] || fail "standard input as $1 was refused with: $(cat stderr)"
}
closed_stdin() { timeout 5 "$run" - <&- >/dev/null; }
folder_stdin() { timeout 5 "$run" - <folder >/dev/null; }
zero_stdin() { timeout 10 "$run" - </dev/zero >/dev/null; }
endless_stdin() { yes "# a comment" | timeout 60 "$run" - >/dev/null; }
expect_stdin_refused closed_stdin ": it is closed; give the script as a file, or through a pipe"
expect_stdin_refused folder_stdin ": a folder, not a regular file"
expect_stdin_refused zero_stdin " line 1: the line is longer than 4096 bytes"
expect_stdin_refused endless_stdin ": more than 256 MiB of script; give a script that long as a file"

# 3,000 state lines are more than a pipe holds: the reader that has gone away makes writes fail,
# and the run still ends as the script says, with status 0.
"$content" open game
seq 0 2999 | sed 's/^/at /; s/$/ state/' >game/many.script
{ ended=0; (cd game && "$run" many.script 2>"$work/stderr") || ended=$?; echo "$ended" >"$work/status"; } | true
[ "$(cat status)" = 0 ] || fail "with its standard output closed the run ended with status $(cat status)"
[ ! -s stderr ] || fail "with its standard output closed the run said: $(cat stderr)"

# FILE: a script whose one shot is FILE, played on the game in ../game from here/.
mkdir here outside
cd here
shot_script() { printf 'at 0 shot %s\n' "$1" >shot.script; }
# FILE MESSAGE: the shot is refused within seconds, before the game starts, naming its line.
expect_shot_refused() {
  local status=0
  shot_script "$1"
  timeout 5 "$run" shot.script ../game >/dev/null 2>stderr || status=$?
  [ "$status" = 2 ] || fail "the shot $1 ended with status $status, not 2"
  [ "$(cat stderr)" = "brickfall-run: shot.script line 1: shot '$1' $2" ] || fail "the shot $1 was refused with: $(cat stderr)"
}
mkdir -p inside/deeper
echo precious >../outside/kept
ln -s ../../outside inside/out
ln -s deeper inside/in
ln -s ../../outside/kept inside/kept
mkfifo inside/fifo
expect_shot_refused "$work/outside/kept" "is an absolute path; a shot goes below the folder of the shots"
expect_shot_refused "/dev/null" "is an absolute path; a shot goes below the folder of the shots"
expect_shot_refused "inside/../outside/kept" "leads out of the folder of the shots through '..'"
expect_shot_refused "inside/out/kept" "leads out of the folder of the shots through a symbolic link"
expect_shot_refused "inside/kept" "is a symbolic link; a shot replaces only a regular file"
expect_shot_refused "inside/fifo" "is not a regular file"
expect_shot_refused "inside/deeper" "names a folder, not a file"
expect_shot_refused "inside/" "names a folder, not a file"
[ "$(cat ../outside/kept)" = precious ] || fail "a refused shot changed the file outside"

# Below the folder, through a link that stays in it, and below --shots DIR: written.
shot_script "inside/in/a.png"
"$run" shot.script ../game >/dev/null || fail "a shot through a link inside its folder was not written"
[ -s inside/deeper/a.png ] || fail "the shot through a link inside its folder is missing"
shot_script "a.png"
"$run" --shots inside shot.script ../game >/dev/null || fail "a shot below --shots was not written"
[ -s inside/a.png ] || fail "the shot below --shots is missing"
shot_script "kept"
status=0
"$run" --shots inside shot.script ../game >/dev/null 2>stderr || status=$?
[ "$status" = 2 ] || fail "a symbolic link below --shots ended with status $status, not 2"
# A folder that is not there: the shot cannot be written, status 3.
shot_script "nowhere/a.png"
status=0
"$run" shot.script ../game >/dev/null 2>stderr || status=$?
[ "$status" = 3 ] || fail "a shot into a missing folder ended with status $status, not 3"
[ "$(cat stderr)" = "brickfall-run: line 1: cannot write the shot nowhere/a.png (in the current directory): no such file" ] ||
  fail "a shot into a missing folder said: $(cat stderr)"

# A shot that cannot be written whole (a file-size limit, as a full disk) leaves the file that was
# there as it was, and no temporary file beside it.
echo "an older shot" >old.png
shot_script "old.png"
status=0
(ulimit -f 1; "$run" shot.script ../game >/dev/null 2>stderr) || status=$?
[ "$status" = 3 ] || fail "a shot past the file-size limit ended with status $status, not 3"
[ "$(cat old.png)" = "an older shot" ] || fail "a shot that failed did not leave the older file as it was"
[ "$(ls old.png*)" = old.png ] || fail "a shot that failed left behind: $(ls old.png*)"

# The longest run a script may ask for, 2^32 ticks, takes minutes: on a terminal it shows how far
# it is. One tick more is refused.
printf 'at 4294967297 state\n' >longest.script
status=0
"$run" longest.script ../game >/dev/null 2>stderr || status=$?
[ "$status" = 2 ] || fail "a tick past 2^32 ended with status $status, not 2"
if command -v script >/dev/null; then
  printf 'at 4294967296 state\n' >longest.script
  script -qec "timeout 5 '$run' longest.script ../game" /dev/null >terminal || true
  grep -q 'brickfall-run: tick [0-9]* of 4294967296 ([0-9]*%)' terminal ||
    fail "a long run on a terminal showed no progress: $(tr '\r' '\n' <terminal | tail -1)"
else
  echo "skipped the progress line: no 'script' program to give the run a terminal"
fi

echo "script files: a folder, a FIFO, a device and a missing file refused; shots kept to their folder; a closed output ends nothing"
