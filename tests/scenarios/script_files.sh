#!/usr/bin/env bash
# brickfall-run from outside: a script operand that is no regular file is refused at once with
# exit status 2, and a closed standard output ends nothing.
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
  [ "$(cat stderr)" = "brickfall-run: $1: $2" ] || fail "the script $1 was refused with: $(cat stderr)"
}
mkdir folder
expect_refused folder "a folder, not a regular file"
mkfifo fifo
expect_refused fifo "not a regular file"
ln -s /dev/zero zero
expect_refused zero "not a regular file"
expect_refused missing "cannot open: no such file"

# 3,000 state lines are more than a pipe holds: the reader that has gone away makes writes fail,
# and the run still ends as the script says, with status 0.
"$content" open game
seq 0 2999 | sed 's/^/at /; s/$/ state/' >game/many.script
{ ended=0; (cd game && "$run" many.script 2>"$work/stderr") || ended=$?; echo "$ended" >"$work/status"; } | true
[ "$(cat status)" = 0 ] || fail "with its standard output closed the run ended with status $(cat status)"
[ ! -s stderr ] || fail "with its standard output closed the run said: $(cat stderr)"
echo "script files: a folder, a FIFO, a device and a missing file refused; a closed output ends nothing"
