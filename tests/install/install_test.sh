#!/usr/bin/env bash
# brickfall installed as a player gets it: `cmake --install` into a fresh prefix and the Debian
# package that cpack makes, each checked from outside, run from / by a user with a fresh HOME.
#   install_test.sh BUILD_DIR VERSION E2E_FIXTURE CLOSE_WINDOW
set -euo pipefail
build="$(realpath "$1")" version="$2" fixture="$(realpath "$3")" close_window="$(realpath "$4")"

for tool in desktop-file-validate appstreamcli groff dpkg-deb dpkg-shlibdeps file lintian Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (./test installs it)"
    exit 77
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../platform/sdl/xvfb_session.sh"
fail() { echo "FAILED: $*"; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

# Every file and nothing else: the programs, the content that DATA.BIN names, the desktop's files.
installed_files() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
content="share/brickfall"
{
  printf '%s\n' bin/brickfall bin/brickfall-check bin/brickfall-edit bin/brickfall-pcx bin/brickfall-preview bin/brickfall-run \
    "$content/DATA.BIN" \
    share/applications/io.github.brickfall.brickfall.desktop share/metainfo/io.github.brickfall.brickfall.metainfo.xml
  for picture in STATUS BARRE BALLE BRIQUE0 BRIQUE1 BRIQUE2 DLG0 DLG1 DLG2 SPEEDBOX; do
    echo "$content/data/$picture.PCX"
  done
  tr -d '\r' <"$prefix/$content/DATA.BIN" | grep '^data\\' | sed 's|\\|/|; s|^|'"$content"'/|'
  for size in 16 32 48 64 128 192 256 512; do echo "share/icons/hicolor/${size}x$size/apps/brickfall.png"; done
  for program in brickfall brickfall-run brickfall-check brickfall-pcx brickfall-preview brickfall-edit; do
    echo "share/man/man6/$program.6.gz"
  done
} | sort -u >"$work/expected-files"
installed_files "$prefix" >"$work/files"
diff "$work/expected-files" "$work/files" || fail "the installed files differ from the expected ones (above)"

desktop-file-validate "$prefix/share/applications/io.github.brickfall.brickfall.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/io.github.brickfall.brickfall.metainfo.xml" >"$work/appstream" ||
  { cat "$work/appstream"; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/io.github.brickfall.brickfall.metainfo.xml" ||
  fail "the AppStream metadata has no release $version"
for page in "$prefix"/share/man/man6/*.6.gz; do
  warnings="$(zcat "$page" | groff -man -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "the manual page $(basename "$page"): $warnings"
  zcat "$page" | grep -q '^\.SH SEE ALSO' || fail "the manual page $(basename "$page") has no SEE ALSO"
done

# A player of their own: a fresh HOME, no XDG variables, no settings named, from /.
home="$work/home"
mkdir "$home"
player() { (cd / && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u BRICKFALL_SETTINGS HOME="$home" "$@"); }
players_dir="$home/.local/share/brickfall"

[ "$(player "$prefix/bin/brickfall" --version)" = "brickfall $version" ] || fail "brickfall --version"
[ "$(player "$prefix/bin/brickfall-run" -V)" = "brickfall-run $version" ] || fail "brickfall-run -V"
for tool in brickfall-check brickfall-edit brickfall-pcx brickfall-preview; do
  [ "$(player "$prefix/bin/$tool" --version)" = "$tool $version" ] || fail "$tool --version"
done
# The level tools on the installed content, as a designer starting a pack from it would.
player "$prefix/bin/brickfall-check" --werror "$prefix/$content" >"$work/check" ||
  { cat "$work/check"; fail "brickfall-check --werror on the installed content"; }
player "$prefix/bin/brickfall-preview" "$prefix/$content" -o "$work/shots" >/dev/null || fail "brickfall-preview"
[ -f "$work/shots/contact-sheet.png" ] || fail "brickfall-preview wrote no contact sheet"
# The level guide's first step for the installed game, as written there.
mkdir "$work/guide"
awk '/^With the installed game:/ { found = 1; next } found && /^```/ { if (inside) exit; inside = 1; next } inside' \
  "$(dirname "${BASH_SOURCE[0]}")/../../docs/levels.md" >"$work/guide/step1"
grep -q '^cp ' "$work/guide/step1" || fail "no first step for the installed game in docs/levels.md"
(cd "$work/guide" && env PATH="$prefix/bin:$PATH" HOME="$home" bash -e step1) || fail "the level guide's first step"
[ "$(ls "$work/guide/mypack/data" 2>/dev/null | wc -l)" = 10 ] || fail "the level guide's first step copied: $(ls "$work/guide/mypack/data")"
player "$prefix/bin/brickfall" --help >"$work/help" || fail "brickfall --help"
grep -qxF "Used here when none is named: $players_dir, over $prefix/$content" "$work/help" ||
  { cat "$work/help"; fail "brickfall --help does not name the player's directory over the installed one"; }

# No display: one line, status 1, at once, nothing on standard output.
status=0
player env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 1 "$prefix/bin/brickfall" >"$work/stdout" 2>"$work/stderr" ||
  status=$?
[ "$status" = 1 ] || fail "without a display brickfall ended with status $status"
[ "$(cat "$work/stderr")" = "brickfall: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)" ] ||
  fail "without a display brickfall said: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "without a display brickfall wrote on standard output"

# The window shows the first level of the installed content, as the headless machine draws it; F12
# writes into the player's data directory, the settings file is made in the player's configuration.
start_xvfb || fail "Xvfb did not start"
"$fixture" expect "$prefix/$content" 0 "" "$work/expected.png" >/dev/null || fail "the headless run failed"
(cd / && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u BRICKFALL_SETTINGS HOME="$home" "$prefix/bin/brickfall" \
   >"$work/stdout" 2>"$work/stderr") &
game_pid=$!
window="$(timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' | head -1)" || fail "no window"
xdotool windowfocus --sync "$window"
shot=""
for _ in $(seq 10); do
  xdotool key F12
  await 'grep -q "^brickfall: screenshot" "$work/stdout"' || fail "F12 wrote no screenshot"
  shot="$(sed -n 's/^brickfall: screenshot //p' "$work/stdout" | tail -1)"
  "$fixture" same "$shot" "$work/expected.png" 2>/dev/null && break
  sleep 0.3
done
"$fixture" same "$shot" "$work/expected.png" || fail "the installed game does not show the first level"
[[ "$shot" == "$players_dir/screenshots/"* ]] || fail "the screenshot went to $shot"
[ -f "$home/.config/brickfall/brickfall.ini" ] || fail "no settings file in the player's configuration"
"$close_window" "$window"
await '! kill -0 "$game_pid" 2>/dev/null' || fail "brickfall still runs after its window was closed"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "brickfall ended with status $status after its window was closed"
[ ! -s "$work/stderr" ] || fail "brickfall said: $(cat "$work/stderr")"

# --settings FILE reads (here: makes) that file in place of the player's.
(cd / && exec env HOME="$home" "$prefix/bin/brickfall" --window --settings "$work/named.ini" 2>"$work/stderr") &
game_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name '^brickfall' >/dev/null || fail "no window with --settings"
grep -q '^fullscreen = false' "$work/named.ini" || fail "--settings did not make its file"
kill -TERM "$game_pid"
await '! kill -0 "$game_pid" 2>/dev/null' || fail "brickfall --settings still runs after SIGTERM"
game_pid=""

# --level N: a practice game, which the title names.
(cd / && exec env HOME="$home" "$prefix/bin/brickfall" --window --level 25 2>"$work/stderr") &
game_pid=$!
timeout 10 xdotool search --sync --onlyvisible --name '^brickfall \(practice\)' >/dev/null ||
  fail "no window titled as practice with --level 25: $(cat "$work/stderr")"
kill -TERM "$game_pid"
await '! kill -0 "$game_pid" 2>/dev/null' || fail "brickfall --level still runs after SIGTERM"
game_pid=""

# A player's own level and paddle over the installed pictures: a scripted win writes the victory
# log in the player's directory and nowhere else.
rm -rf "$players_dir"
"$fixture" player "$players_dir" || fail "cannot write the player's level"
printf 'at 1 key 32\nat 60000 key 32\nat 60100 state\n' >"$work/win.script"
player "$prefix/bin/brickfall-run" "$work/win.script" >"$work/state" 2>"$work/stderr" || fail "the scripted win failed"
grep -q '"level":0,"lives":6,"bricksLeft":1,"launched":0' "$work/state" || fail "no new game after the win: $(cat "$work/state")"
LC_ALL=C grep -qa $'^Gagn\xe9 !\r$' "$players_dir/PALMAR.BIN" || fail "no victory in the player's PALMAR.BIN"
logs="$(find "$work" -iname PALMAR.BIN ! -path "$players_dir/PALMAR.BIN"; find / -maxdepth 1 -iname PALMAR.BIN)"
[ -z "$logs" ] || fail "a victory log outside the player's directory: $logs"

# The Debian package: what dpkg says of it and lintian finds in it, the same files in Debian's
# places for a game, and its programs at work once unpacked anywhere.
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$(echo "$build"/package/brickfall_"$version"-*_amd64.deb)"
[ -f "$deb" ] || fail "no $deb"
package_version="$(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Package Section Recommends | tr '\n' ' ')" = "Package: brickfall Section: games Recommends: hicolor-icon-theme " ] ||
  fail "the package's fields: $(dpkg-deb -f "$deb" Package Section Recommends)"
for library in libsdl2 libpng libstdc++6; do
  dpkg-deb -f "$deb" Depends | grep -q "$library" || fail "the package does not depend on $library"
done
lintian --pedantic --display-info --no-cfg "$deb" >"$work/lintian" 2>&1 || true
grep -v '^running with root privileges' "$work/lintian" | grep -E '^[EW]: ' && fail "lintian --pedantic (above)"
grep -E '^I: .*(hardening|unneeded-section|no-manual-page)' "$work/lintian" && fail "lintian's information (above)"
dpkg-deb -x "$deb" "$work/unpacked"
{
  sed 's|^bin/brickfall$|games/brickfall|; s|^share/brickfall/|share/games/brickfall/|; s|^|usr/|' "$work/files"
  printf '%s\n' usr/share/doc/brickfall/changelog.Debian.gz usr/share/doc/brickfall/copyright \
    usr/share/lintian/overrides/brickfall
} | sort >"$work/package-files"
diff "$work/package-files" <(installed_files "$work/unpacked") || fail "the package's files differ (above)"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$work/unpacked/usr/share/doc/brickfall/copyright" || fail "the copyright file is not in Debian's format"
zcat "$work/unpacked/usr/share/doc/brickfall/changelog.Debian.gz" | head -1 | grep -qF "brickfall ($package_version)" ||
  fail "the changelog's first entry is not $package_version"
[ "$(player "$work/unpacked/usr/games/brickfall" --version)" = "brickfall $version" ] || fail "the package's brickfall --version"
player "$work/unpacked/usr/games/brickfall" --help >"$work/help" || fail "the package's brickfall --help"
grep -qxF "Used here when none is named: $players_dir, over $work/unpacked/usr/share/games/brickfall" "$work/help" ||
  { cat "$work/help"; fail "the package's brickfall does not find its content"; }
rm -rf "$players_dir"
printf 'at 0 state\n' >"$work/first.script"
player "$work/unpacked/usr/bin/brickfall-run" "$work/first.script" >"$work/state" || fail "the package's brickfall-run"
grep -q '^{"tick":0,"level":0,"lives":6,' "$work/state" || fail "the package's brickfall-run: $(cat "$work/state")"
echo "install: files, desktop entry, AppStream, manual pages, --version, --help, the level tools, no display, the window, a win, the package and lintian as expected"
