#!/usr/bin/env bash
# The keyboard alone: the menus walked from the menu to a level and back, and a level played to a
# win. The first key on each screen or popup shows the focus ring, the next moves or presses it;
# in play Space and Down throw, P and Escape pause.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_keyboard "$@"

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
play walk --scene Menu --resources "$fixtures/no_ads"
no_errors walk
at=0
for button in buPlay buDiscovery level_1 buReady buDone buPause buResume buPause buMenu; do
  at=$(need walk "$at" press button=$button)
done
need walk "$at" scene name=Menu > /dev/null
[ "$(count walk hook.throw)" -eq 0 ] || fail "a key meant for a button threw the hook"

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
play win --scene Gameplay --level 8 --resources "$tests/fixtures/gameplay"
no_errors win
won=$(need win 0 status status=win)
[ "$(between win 0 "$won" hook.home)" -eq 2 ] || fail "the keys did not bring both items home"
at=$(need win "$won" popup.show popup=win)
at=$(need win "$at" press button=buContinue)
need win "$at" scene.load name=LevelSelection > /dev/null
pass
