#!/usr/bin/env bash
# A pause the game opened by itself (the window left, a gamepad unplugged) resumes without asking
# for an ad; the player's own pause, by Escape or P, is closed by the same key and keeps its ad
# request (the first shows an ad, the next falls within the 60 s gate).
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_pause_both_ways "$@"

cat > "$work/pause.txt" <<'SCRIPT'
pad 1 connect
wait 1.3
press target/buDone
wait 0.8
# The window left and come back to: the game's pause, resumed with no ad.
expect popup.show popup=pause within 0.1
focus-lost
wait 0.5
focus-gained
wait 0.3
expect popup.hide popup=pause within 0.1
expect-none ad.show until popup.show popup=pause
press pause/buResume
wait 0.5
# The gamepad unplugged: the same.
expect popup.show popup=pause within 0.1
pad 1 disconnect
wait 0.5
expect popup.hide popup=pause within 0.1
expect-none ad.show until popup.show popup=pause
press pause/buResume
wait 0.5
# Escape pauses and Escape resumes, with the ad the player's resume asks for.
expect popup.show popup=pause within 0.1
key Escape
wait 0.5
expect popup.hide popup=pause within 0.1
expect ad.show kind=interstitial within 0.1
key Escape
wait 3.5
press buCloseAd
wait 0.5
# P pauses and P resumes; the ad gate is closed for a minute now.
expect popup.show popup=pause within 0.1
key P
wait 0.5
expect popup.hide popup=pause within 0.1
expect-none ad.show until quit
expect status status=playing within 0.1
key P
wait 0.5
quit
SCRIPT
play pause --scene Gameplay --level 1
no_errors pause
pass
