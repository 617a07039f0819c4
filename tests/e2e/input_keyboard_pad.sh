#!/usr/bin/env bash
# The keyboard alone, then a gamepad alone: the menus walked from the menu to a level and back,
# and a level played to a win. The first key on each screen or popup shows the focus ring (Enter
# also presses the main button there), the next moves or presses it; in play Space and Down (A)
# throw, P and Escape (Start and B) pause.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_keyboard_pad "$@"

cat > "$work/walk.txt" <<'SCRIPT'
wait 1
key Return
key Return
wait 0.5
key Return
key Return
wait 1.5
key Tab
key Left
key Return
wait 0.6
key Return
key Return
wait 2
key Return
key Return
wait 1
key P
wait 0.3
key Return
key Return
wait 0.5
key Escape
wait 0.3
key Down
key Down
key Down
screenshot pause.png
key Return
wait 1.5
quit
SCRIPT
# The same with a gamepad: A for Return and Space, the d-pad for the arrows and Tab, Start for P,
# B (the back key) for Escape.
sed -e 's/^key Return$/pad 1 a/' -e 's/^key Tab$/pad 1 dpright/' -e 's/^key Left$/pad 1 dpleft/' \
  -e 's/^key Down$/pad 1 dpdown/' -e 's/^key P$/pad 1 start/' -e 's/^key Escape$/pad 1 b/' \
  "$work/walk.txt" > "$work/padwalk.txt"

check_walk() {
  play "$1" --scene Menu --resources "$fixtures/no_ads"
  no_errors "$1"
  local at=0 button
  for button in buPlay buDiscovery level_1 buReady buDone buPause buResume buPause buMenu; do
    at=$(need "$1" "$at" press button=$button)
  done
  need "$1" "$at" scene name=Menu > /dev/null
  [ "$(count "$1" hook.throw)" -eq 0 ] || fail "$1: a key meant for a button threw the hook"
}
check_walk walk
check_walk padwalk

# Fixture level 8: two gold items straight below the winch; thrown with Space and Down as the
# swing passes straight down.
cat > "$work/win.txt" <<'SCRIPT'
wait 1.1
key Return
key Return
wait 0.5
key Space
wait 3.2
key Down
wait 6
key Return
key Return
wait 1.5
quit
SCRIPT
sed -e 's/^key .*$/pad 1 a/' "$work/win.txt" > "$work/padwin.txt"

check_win() {
  play "$1" --scene Gameplay --level 8 --resources "$tests/fixtures/gameplay"
  no_errors "$1"
  local won at
  won=$(need "$1" 0 status status=win)
  [ "$(between "$1" 0 "$won" hook.home)" -eq 2 ] || fail "$1: both items did not come home"
  at=$(need "$1" "$won" popup.show popup=win)
  at=$(need "$1" "$at" press button=buContinue)
  need "$1" "$at" scene.load name=LevelSelection > /dev/null
}
check_win win
check_win padwin
pass
