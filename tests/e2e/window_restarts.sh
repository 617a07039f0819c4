#!/usr/bin/env bash
# A real window under a window manager (Xvfb and openbox): started ten times, it opens each time
# exactly where it was, frame and all; F11 gives the whole screen and gives the window back;
# closing the window saves; on a screen that has since become smaller it is moved until all of it
# shows. Without Xvfb, openbox,
# xdotool and xwininfo the test is skipped (status 77).
set -euo pipefail
bin=$1
if [ "${WINDOW_TEST_INSIDE:-}" != 1 ]; then
  for tool in xvfb-run openbox xdotool xwininfo xprop; do
    command -v "$tool" > /dev/null || { echo "window_restarts: no $tool, skipped"; exit 77; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export WINDOW_TEST_INSIDE=1 WORK=$work
  xvfb-run -a -s "-screen 0 1280x1400x24" bash "$0" "$@" tall
  xvfb-run -a -s "-screen 0 1280x900x24" bash "$0" "$@" short
  echo "window_restarts: ok"
  exit 0
fi

# Inside the X server: a window manager, then the game.
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
fail() {
  echo "window_restarts ($screen): FAIL: $*" >&2
  exit 1
}
screen=$3
openbox > "$WORK/openbox-$screen.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2> /dev/null || true' EXIT
sleep 1
data=$WORK/data
kept() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["Window"])' "$data/prefs.json"; }
# The frame's top-left corner as the X server has it: the inner window's less the decoration.
frame_of_window() {
  local id x y left top
  id=$(xdotool search --sync --name '^Tarnwick$' | head -n 1)
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ { print $4 }')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ { print $4 }')
  read -r left _ top _ <<< "$(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo "$((x - left)) $((y - top))"
}
start() {
  timeout 30 "$bin" --data-dir "$data" --max-seconds "${1:-1.5}" >> "$WORK/game-$screen.log" 2>&1
}

if [ "$screen" = tall ]; then
  start
  first=$(kept)
  for n in 2 3 4 5 6 7 8 9 10; do
    start
    [ "$(kept)" = "$first" ] || fail "start $n: the window moved from '$first' to '$(kept)'"
  done
  # Where the X server has the frame is where the prefs say it is.
  start 4 &
  game=$!
  sleep 2
  at=$(frame_of_window)
  # F11 twice: the whole screen, then the window back as it was.
  xdotool search --name '^Tarnwick$' windowactivate --sync key F11
  sleep 0.5
  xdotool key F11
  wait "$game"
  [ "$at" = "$(cut -d' ' -f1-2 <<< "$first")" ] || fail "the frame is at '$at', the prefs say '$first'"
  grep -q 'full screen on, drawn at 1280x1400' "$WORK/game-$screen.log" || fail "F11 gave no full picture"
  grep -q 'full screen off, drawn at' "$WORK/game-$screen.log" || fail "a second F11 gave no window back"
  [ "$(kept)" = "$first" ] || fail "after F11 twice the window is at '$(kept)', not '$first'"
  # F11 in a level pauses it while the picture changes (and back to the window again).
  printf 'wait 1.3\npress target/buDone\nwait 3\nquit\n' > "$WORK/level.txt"
  timeout 30 "$bin" --data-dir "$data" --scene Gameplay --level 1 --script "$WORK/level.txt" \
    --trace "$WORK/level.jsonl" >> "$WORK/game-$screen.log" 2>&1 &
  game=$!
  sleep 2.5
  xdotool search --name '^Tarnwick$' windowactivate --sync key F11
  sleep 0.5
  xdotool key F11
  wait "$game"
  grep -q '"ev":"popup.show","popup":"pause"' "$WORK/level.jsonl" || fail "F11 in a level did not pause it"
  # Closed by the window manager (Alt+F4): the game saves as it quits.
  timeout 30 "$bin" --data-dir "$data" --trace "$WORK/close.jsonl" >> "$WORK/game-$screen.log" 2>&1 &
  game=$!
  sleep 2
  xdotool search --name '^Tarnwick$' windowactivate --sync key alt+F4
  wait "$game" || fail "the closed game exited with status $?"
  tail -n 2 "$WORK/close.jsonl" | head -n 1 | grep -q '"ev":"save"' ||
    fail "closing the window did not save last: $(tail -n 2 "$WORK/close.jsonl")"
else
  # The same prefs on a screen 900 points tall: the window (1190 tall) shrinks and moves up.
  start
  read -r x y w h <<< "$(kept)"
  [ "$y" -ge 0 ] && [ "$((y + h))" -le 900 ] || fail "the window '$x $y $w $h' does not fit a 900 tall screen"
  grep -q 'so that all of it shows' "$WORK/game-$screen.log" || fail "no word of the move in the log"
fi
