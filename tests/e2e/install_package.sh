#!/usr/bin/env bash
# The game as a player installs it. Installed into a temporary prefix, it runs from another folder
# with all its content (no picture, sound or font missing) and keeps its save in the desktop's data
# folder; its desktop entry and metadata validate and carry the game's version; moved elsewhere
# it still runs; with its content gone it says so in one line and exits 1. The Debian package
# holds the same files, depends on the libraries' packages and is built with the hardening Debian
# expects.
set -euo pipefail
id=io.github.tarnwick.Tarnwick
source "$2/fixtures/e2e/lib.sh"
e2e_init install_package "$@"
build=$(dirname "$bin")
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install failed"
icons=share/icons/hicolor
for f in bin/tarnwick bin/tarnwick-refresh-level share/tarnwick/settings.json \
  share/tarnwick/5_Levels/Level_1.json share/tarnwick/Fonts/DejaVuSans-Bold.ttf \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  $icons/{32x32,48x48,64x64,128x128,256x256,512x512}/apps/$id.png \
  $icons/scalable/apps/$id.svg share/man/man6/tarnwick.6.gz \
  share/man/man1/tarnwick-refresh-level.1.gz share/doc/tarnwick/copyright; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/as.log" ||
  fail "the metainfo is not valid: $(cat "$work/as.log")"
version=$("$prefix/bin/tarnwick" --version | sed 's/^tarnwick //')
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
zcat "$prefix/share/doc/tarnwick/changelog.gz" | head -n 1 | grep -q "^tarnwick ($version)" ||
  fail "the changelog does not start with version $version"
zcat "$prefix/share/man/man6/tarnwick.6.gz" | grep -q 'headless' || fail "the man page lacks the options"

# installed GAME RUN [options]: the installed game started from an unrelated folder, its data
# folder found the desktop's way in $XDG (default $work/xdg); its trace in $work/RUN.jsonl.
installed() {
  local game="$1" run="$2"
  shift 2
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && env -u TARNWICK_RESOURCES XDG_DATA_HOME="${XDG:-$work/xdg}" \
    "$game" --headless --seed 7 --fps "$FPS" --trace "$work/$run.jsonl" "$@") > "$work/$run.log" 2>&1
}
# A player with progress plays a level (without the ads, which hide the field).
DATA="$work/xdg/tarnwick"
seed_progress
{
  printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\npress level_1\nwait 0.3\n'
  printf 'press shop/buReady\nwait 2\npress target/buDone\n'
  taps 3 0.4
  printf 'screenshot field.png\npress buPause\nwait 0.2\npress pause/buMenu\nwait 1.5\nquit\n'
} > "$work/road.txt"
installed "$prefix/bin/tarnwick" road --script "$work/road.txt" --screenshot-dir "$work/shots" \
  --resources "$(cd "$fixtures/no_ads" && pwd)" || fail "the installed game failed: $(tail -n 5 "$work/road.log")"
others=$(grep '"level":"\(warn\|error\)"' "$work/road.jsonl" || true)
[ -z "$others" ] || fail "the installed game complained: $(head -n 3 <<< "$others")"
[ "$(count road hook.throw)" -ge 1 ] || fail "the installed game's level could not be played"
[ "$(count road save)" -ge 1 ] || fail "the installed game saved nothing"
kept_progress road

# Moved elsewhere, the same install finds its content where it is now, and a new player's
# record is written at once into a data folder the game makes itself.
mv "$prefix" "$work/moved"
XDG="$work/xdg-new" installed "$work/moved/bin/tarnwick" moved --max-seconds 1 \
  --screenshot-dir "$work/shots" || fail "the moved game failed: $(tail -n 5 "$work/moved.log")"
[ "$(count moved log level=warn)" -eq 0 ] || fail "the moved game misses content"
[ -s "$work/xdg-new/tarnwick/PlayerData.xml" ] || fail "no save in \$XDG_DATA_HOME/tarnwick"

# Without its content: one line that names the problem, and status 1. Headless, that line is all;
# with a window asked for and no display for the message box, the display libraries may add
# their own complaints, but the game still says one line.
mv "$work/moved/share/tarnwick" "$work/content-away"
for mode in headless window; do
  status=0
  (cd "$work/elsewhere" && env -u TARNWICK_RESOURCES -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout 20 "$work/moved/bin/tarnwick" --data-dir "$DATA" $([ $mode = headless ] && echo --headless)) \
    > "$work/none.out" 2> "$work/none.err" || status=$?
  [ "$status" -eq 1 ] || fail "without content ($mode) the exit status is $status, not 1"
  lines=$(if [ $mode = headless ]; then cat "$work/none.err"; else grep '^\[' "$work/none.err"; fi)
  [ "$(wc -l <<< "$lines")" -eq 1 ] && grep -q "^\[error\] the game's content is missing" <<< "$lines" ||
    fail "without content ($mode) the game said: $(cat "$work/none.err")"
done

# The Debian package: the same files under /usr, and the libraries' packages as dependencies.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" > "$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
deb=$(ls "$work"/pkg/tarnwick_*.deb)
dpkg-deb -c "$deb" > "$work/contents.txt"
for f in usr/bin/tarnwick usr/bin/tarnwick-refresh-level usr/share/tarnwick/5_Levels/Level_1.json \
  usr/share/applications/$id.desktop usr/share/icons/hicolor/512x512/apps/$id.png \
  usr/share/man/man6/tarnwick.6.gz usr/share/doc/tarnwick/copyright; do
  grep -q " \./$f\$" "$work/contents.txt" || fail "the package lacks /$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libssl3; do
  grep -q "$lib" <<< "$depends" || fail "the package does not depend on $lib: $depends"
done
# lintian finds nothing but what the package's overrides explain.
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v 'root privileges' "$work/lintian.log" | head -n 5)"
# The hardening a Debian package expects: lintian's tags for relro, bindnow, PIE and fortified
# calls (two of them only informational, so asked for by name). (The stack protector cannot be
# told from outside: the linked-in pugixml archive brings its check either way.)
hardening=$(lintian --tags hardening-no-relro,hardening-no-bindnow,hardening-no-pie,hardening-no-fortify-functions \
  "$deb" 2>&1 | grep -v 'root privileges' || true)
[ -z "$hardening" ] || fail "the package's binaries lack hardening: $hardening"
pass
