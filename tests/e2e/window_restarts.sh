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
# until COMMAND… succeeds, every tenth of a second for 30 s at the most (a loaded machine starts
# windows slowly; fixed sleeps would race it)
until_ok() {
  local i
  for i in $(seq 300); do
    "$@" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# wait_for FILE TEXT: until FILE holds TEXT
wait_for() { until_ok grep -qF -- "$2" "$1" || fail "waited in vain for '$2' in $(basename "$1")"; }
openbox > "$WORK/openbox-$screen.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2> /dev/null || true' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
until_ok wm_running || fail "openbox did not start"
data=$WORK/data
kept() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["Window"])' "$data/prefs.json"; }
# The frame's top-left corner as the X server has it: the inner window's less the decoration.
frame_of_window() {
  local id=$1 x y left top
  framed() { xprop -id "$id" _NET_FRAME_EXTENTS | grep -q '= '; }
  until_ok framed || fail "the window manager gave the window no frame"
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
  # Where the X server has the frame is where the prefs say it is. Each window below stays until
  # it is closed (a --max-seconds only as a backstop), and each key waits for what it should do.
  start 60 &
  game=$!
  id=$(xdotool search --sync --name '^Tarnwick$' | head -n 1)
  at=$(frame_of_window "$id")
  # F11 twice: the whole screen, then the window back as it was.
  xdotool windowactivate --sync "$id" key F11
  wait_for "$WORK/game-$screen.log" 'full screen on, drawn at'
  xdotool key F11
  wait_for "$WORK/game-$screen.log" 'full screen off, drawn at'
  xdotool windowactivate --sync "$id" key alt+F4
  wait "$game" || fail "the game left full screen and closed with status $?"
  [ "$at" = "$(cut -d' ' -f1-2 <<< "$first")" ] || fail "the frame is at '$at', the prefs say '$first'"
  grep -q 'full screen on, drawn at 1280x1400' "$WORK/game-$screen.log" || fail "F11 gave no full picture"
  [ "$(kept)" = "$first" ] || fail "after F11 twice the window is at '$(kept)', not '$first'"
  # F11 in a level pauses it while the picture changes (and back to the window again).
  printf 'wait 1.3\npress target/buDone\nwait 60\nquit\n' > "$WORK/level.txt"
  timeout 90 "$bin" --data-dir "$data" --scene Gameplay --level 1 --script "$WORK/level.txt" \
    --trace "$WORK/level.jsonl" >> "$WORK/level-$screen.log" 2>&1 &
  game=$!
  id=$(xdotool search --sync --name '^Tarnwick$' | head -n 1)
  wait_for "$WORK/level.jsonl" '"status":"playing"'
  xdotool windowactivate --sync "$id" key F11
  wait_for "$WORK/level.jsonl" '"popup":"pause"'
  xdotool key F11
  wait_for "$WORK/level-$screen.log" 'full screen off, drawn at'
  xdotool windowactivate --sync "$id" key alt+F4
  wait "$game" || fail "the paused level closed with status $?"
  # Closed by the window manager (Alt+F4): the game saves as it quits.
  timeout 90 "$bin" --data-dir "$data" --trace "$WORK/close.jsonl" >> "$WORK/game-$screen.log" 2>&1 &
  game=$!
  id=$(xdotool search --sync --name '^Tarnwick$' | head -n 1)
  wait_for "$WORK/close.jsonl" '"ev":"scene"'
  xdotool windowactivate --sync "$id" key alt+F4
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
