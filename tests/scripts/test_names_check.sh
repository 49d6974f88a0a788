#!/usr/bin/env bash
# Every case of a table of tests is listed by ctest under its own name, such as
# Forms/CountLineTest.GivesThreeLevels/count_plus_sign: never a bare index (.../3) nor the parameter as
# gtest prints it (.../8-byte object <7F-02 ...>), which says nothing and changes between builds.
# Usage: test_names_check.sh CTEST BUILD_DIR
set -euo pipefail
names="$("$1" --test-dir "$2" -N | sed -nE 's/^ *Test +#[0-9]+: //p')"

# A case's name is the part after the last slash: letters, digits and underscores, not all digits.
cases="$(grep / <<<"$names" || true)"
if [ -z "$cases" ]; then
  echo "ctest lists no parameterised test in $2: were the test programs built?"
  exit 1
fi
unnamed="$(awk -F/ '$NF !~ /^[A-Za-z0-9_]*[A-Za-z_][A-Za-z0-9_]*$/' <<<"$cases")"
if [ -n "$unnamed" ]; then
  echo "These cases have no name of their own: give their INSTANTIATE_TEST_SUITE_P a name generator"
  echo "(its fourth argument), and their gtest_discover_tests NO_PRETTY_VALUES."
  cut -c1-150 <<<"$unnamed" | sed 's/^/  /'
  exit 1
fi
echo "$(wc -l <<<"$cases") cases of tables, each listed by its name"
