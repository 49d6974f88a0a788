#!/usr/bin/env bash
# scripts/ensure-packages as an ordinary user, as root and with each kind of sudo. It runs on a PATH
# of the test's own, where `id` gives the user, `sudo` is absent or a stand-in, and `apt-get` is a
# stand-in too: they only record their calls, so nothing is ever installed, even when run as root.
# Usage: ensure_packages_test.sh SCRIPT
set -euo pipefail
ensure_packages="$1"

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "skipped: no dpkg-query, not a Debian system"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
bin="$work/bin"
calls="$work/calls"
mkdir "$bin"
ln -s "$(command -v dpkg-query)" "$(command -v grep)" "$bin/"

stand_in() {  # NAME BODY
  printf '#!/bin/sh\n%s\n' "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in id 'echo "$FAKE_UID"'
stand_in apt-get 'echo "apt-get $*" >>"$CALLS"'
# sudo -n answers with SUDO_N_STATUS: 1 is a sudo that would ask for a password.
sudo_stand_in='echo "sudo $*" >>"$CALLS"; [ "$1" != -n ] || exit "$SUDO_N_STATUS"'

# dpkg is installed wherever dpkg-query is; the other two cannot exist.
packages=(dpkg brickfall-absent-one brickfall-absent-two)
absent="brickfall-absent-one brickfall-absent-two"
as_root="su -c 'apt-get update && apt-get install -y $absent'"

failures=0
status=0
# Runs the script as user FAKE_UID with sudo -n giving SUDO_N_STATUS, with no terminal (or at one
# with AT_TERMINAL=1), and keeps its exit status, output and calls.
run() {  # FAKE_UID SUDO_N_STATUS PACKAGE...
  local uid="$1" sudo_n="$2"
  shift 2
  : >"$calls"
  local command=(env -i PATH="$bin" FAKE_UID="$uid" SUDO_N_STATUS="$sudo_n" CALLS="$calls" "$BASH" "$ensure_packages" "$@")
  set +e
  if [ "${AT_TERMINAL:-0}" = 1 ]; then
    script -qec "$(printf '%q ' "${command[@]}") 2>$(printf %q "$work/err")" /dev/null </dev/null >"$work/out"
  else
    "${command[@]}" </dev/null >"$work/out" 2>"$work/err"
  fi
  status=$?
  set -e
}

expect() {  # CASE STATUS STDERR CALLS
  local problems=()
  [ "$status" = "$2" ] || problems+=("exit status $status, expected $2")
  [ "$(cat "$work/err")" = "$3" ] || problems+=("standard error was:" "$(cat "$work/err")" "expected:" "$3")
  [ "$(cat "$calls")" = "$4" ] || problems+=("calls were:" "$(cat "$calls")" "expected:" "$4")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    printf '%s\n' "${problems[@]}" | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

rm -f "$bin/sudo"
run 1000 - dpkg
expect "nothing missing: nothing to do, even without root" 0 "" ""

run 1000 - "${packages[@]}"
expect "no sudo: names the packages and how to install them as root" 1 \
  "brickfall needs these Debian packages, and installing them takes root: $absent
Install them as root and run again: $as_root" ""

stand_in sudo "$sudo_stand_in"
run 1000 1 "${packages[@]}"
expect "sudo that would ask for a password, no terminal: names them and asks nothing" 1 \
  "brickfall needs these Debian packages, and sudo cannot ask for a password here: $absent
Install them in a terminal and run again: sudo apt-get update && sudo apt-get install -y $absent (or as root: $as_root)" \
  "sudo -n true"

run 1000 0 "${packages[@]}"
expect "sudo without a password: installs through it" 0 "" \
  "sudo -n true
sudo apt-get update -qq
sudo apt-get install -y -qq $absent"

if command -v script >/dev/null 2>&1 && script -qec true /dev/null </dev/null >/dev/null 2>&1; then
  AT_TERMINAL=1 run 1000 1 "${packages[@]}"
  expect "sudo that asks for a password, at a terminal: installs through it" 0 "" \
    "sudo apt-get update -qq
sudo apt-get install -y -qq $absent"
else
  echo "skipped: sudo at a terminal (no pseudo-terminal here)"
fi

rm -f "$bin/sudo"
run 0 - "${packages[@]}"
expect "root: installs with apt-get itself" 0 "" \
  "apt-get update -qq
apt-get install -y -qq $absent"

rm -f "$bin/apt-get"
run 1000 - "${packages[@]}"
expect "no apt: names the packages" 1 \
  "brickfall needs these packages (Debian names); install them and run again:
  $absent" ""

[ "$failures" -eq 0 ]
