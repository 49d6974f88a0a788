#!/usr/bin/env bash
# Standard output that cannot be written (a full device, a file-size limit) is never a success:
# each program that prints says so in one line and ends with a status other than 0.
#   full_output.sh BRICKFALL_RUN SCENARIO_CONTENT BRICKFALL_CHECK BRICKFALL_PREVIEW BRICKFALL_PCX
set -euo pipefail
run="$(realpath "$1")" content="$(realpath "$2")" check="$(realpath "$3")" preview="$(realpath "$4")"
pcx="$(realpath "$5")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
cd "$work"
"$content" open game
seq 0 2 | sed 's/^/at /; s/$/ state/' >few.script
seq 0 2999 | sed 's/^/at /; s/$/ state/' >many.script

# STATUS NAME COMMAND...: COMMAND, its output to /dev/full, ends with STATUS and says why once.
expect_lost() {
  local want="$1" name="$2" status=0
  shift 2
  "$@" >/dev/full 2>stderr || status=$?
  [ "$status" = "$want" ] || fail "$name with a full output ended with status $status, not $want"
  [ "$(cat stderr)" = "$name: cannot write standard output: no space left on device" ] ||
    fail "$name with a full output said: $(cat stderr)"
}
expect_lost 4 brickfall-run "$run" few.script game
expect_lost 4 brickfall-run "$run" many.script game
expect_lost 1 brickfall-check "$check" game
expect_lost 1 brickfall-preview "$preview" game -o previews
expect_lost 1 brickfall-pcx "$pcx" -c -d game game/data/BACKA.PCX back.png

# A file-size limit cuts a long run's output short: the run stops there with status 4.
status=0
(ulimit -f 8; "$run" many.script game >out 2>stderr) || status=$?
[ "$status" = 4 ] || fail "brickfall-run past a file-size limit ended with status $status, not 4"
[ "$(cat stderr)" = "brickfall-run: cannot write standard output: file too large" ] ||
  fail "brickfall-run past a file-size limit said: $(cat stderr)"
echo "full output: every program says so and fails"
