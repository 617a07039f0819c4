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
# Each click presses its button, and none throws the hook or plays the throw.
cat > "$work/clicks.txt" <<'SCRIPT'
expect-none hook.throw
expect-none sound sound=sfx_throw_hook
wait 1.3
expect press button=buDone within 0.1
click 360 790
wait 0.8
expect press button=buPause within 0.1
click 664 58
wait 0.3
expect press button=buResume within 0.1
click 360 580
wait 0.8
expect press button=buPause within 0.1
click 664 58
wait 0.3
expect press button=buReplay within 0.1
expect scene.load name=Gameplay within 0.1
click 360 710
wait 0.3
quit
SCRIPT
play clicks --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors clicks
[ "$(count clicks scene.load name=Gameplay)" -eq 1 ] || fail "REPLAY replayed more than once"

# A free click on the field still throws at once.
printf 'wait 1.3\nclick 360 790\nwait 0.8\nclick 360 1000\nwait 0.3\nquit\n' > "$work/field.txt"
play field --scene Gameplay --level 1 --resources "$fixtures/no_ads"
[ "$(count field hook.throw)" -eq 1 ] || fail "a click on the field did not throw"

# Leaving in the level's first second: the board asked for at the start never shows.
printf 'expect-none popup.show popup=target\nwait 0.3\npress buPause\nwait 0.1\n' > "$work/leave.txt"
printf 'expect scene name=Menu within 1\npress pause/buMenu\nwait 2\nquit\n' >> "$work/leave.txt"
play leave --scene Gameplay --level 1 --resources "$fixtures/no_ads"
pass
