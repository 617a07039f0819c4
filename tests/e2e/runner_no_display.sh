#!/usr/bin/env bash
# Without a display the game says so and stops (status 1) rather than playing unseen; with a
# script it goes on headless and ends with the script.
set -euo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$bin" --data-dir "$work/data" \
  2> "$work/err" || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, not 1"; cat "$work/err"; exit 1; }
grep -q 'no window could be opened' "$work/err" || { echo "no clear message:"; cat "$work/err"; exit 1; }
printf 'wait 0.5\nquit\n' > "$work/s.txt"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$bin" --data-dir "$work/data" \
  --script "$work/s.txt" --quiet
echo "no display: refused without a script, headless with one"
