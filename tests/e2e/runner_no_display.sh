#!/usr/bin/env bash
# Without a display the game says so and stops (status 1) rather than playing unseen; with a
# script it goes on headless and ends with the script. A script's screenshot with no
# --screenshot-dir lands in a temporary folder of its own, never in the folder it started from.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init runner_no_display "$@"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$bin" --data-dir "$DATA")

status=0
"${nodisplay[@]}" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
grep -q 'no window could be opened' "$work/err" || fail "no clear message: $(cat "$work/err")"

printf 'wait 0.5\nscreenshot look.png\nquit\n' > "$work/s.txt"
mkdir -p "$work/here"
(cd "$work/here" && "${nodisplay[@]}" --script "$work/s.txt") > "$work/out" 2>&1 ||
  fail "the headless script run failed: $(tail -n 5 "$work/out")"
[ -z "$(ls -A "$work/here")" ] || fail "the run wrote into the folder it started from: $(ls "$work/here")"
shots=$(sed -n 's/.*screenshots go to \(.*\) (no --screenshot-dir given)$/\1/p' "$work/out")
[ -n "$shots" ] || fail "the log does not say where the screenshots went: $(cat "$work/out")"
[ -s "$shots/look.png" ] || fail "no screenshot in $shots"
rm -rf "$shots"
pass
