#!/usr/bin/env bash
# Every program's options, as the shared command line takes them: each program answers --help (the
# parser refuses one whose options clash), and no short form stands for two options.
#   every_program_test.sh PROGRAM...
set -euo pipefail
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  status=0
  help="$("$program" --help 2>&1)" || status=$?
  if [ "$status" != 0 ]; then
    echo "FAILED: $name --help ended with status $status: $help"
    failed=1
    continue
  fi
  twice="$(sed -n 's/^  \(-.\), --.*/\1/p' <<<"$help" | sort | uniq -d)"
  if [ -n "$twice" ]; then
    echo "FAILED: $name lists $twice for two options"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "every program: --help answers, one option a short form ($#)"
exit "$failed"
