#!/usr/bin/env bash
# One press, one action, in a level played with quick clicks (press and release in one frame, as
# a touchpad tap arrives): the target board's START, pause, RESUME and REPLAY each do what they
# say and never throw the hook. A level left through the pause popup in its first second does not
# open its target board over the menu.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_one_press "$@"

# Canvas points of the buttons: START on the target board, pause in the corner, then RESUME and
# REPLAY on the pause popup.
cat > "$work/clicks.txt" <<'SCRIPT'
wait 1.3
click 360 790
wait 0.8
click 664 58
wait 0.3
click 360 580
wait 0.8
click 664 58
wait 0.3
click 360 710
wait 0.3
quit
SCRIPT
play clicks --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors clicks
for button in buDone buPause buResume buReplay; do
  [ "$(count clicks press button=$button)" -ge 1 ] || fail "the click on $button did not press it"
done
[ "$(count clicks hook.throw)" -eq 0 ] || fail "a click on a button threw the hook"
[ "$(count clicks sound sound=sfx_throw_hook)" -eq 0 ] || fail "a click on a button played the throw"
[ "$(count clicks scene.load name=Gameplay)" -eq 1 ] || fail "REPLAY did not replay"

# A free click on the field still throws at once.
printf 'wait 1.3\nclick 360 790\nwait 0.8\nclick 360 1000\nwait 0.3\nquit\n' > "$work/field.txt"
play field --scene Gameplay --level 1 --resources "$fixtures/no_ads"
[ "$(count field hook.throw)" -eq 1 ] || fail "a click on the field did not throw"

# Leaving in the level's first second: the board asked for at the start never shows.
printf 'wait 0.3\npress buPause\nwait 0.1\npress pause/buMenu\nwait 2\nquit\n' > "$work/leave.txt"
play leave --scene Gameplay --level 1 --resources "$fixtures/no_ads"
need leave 0 scene name=Menu > /dev/null
[ "$(count leave popup.show popup=target)" -eq 0 ] || fail "the target board opened after the level was left"
pass
