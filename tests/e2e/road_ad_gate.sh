#!/usr/bin/env bash
# The full-screen ad gate over a run, in real time: the level pages show their one-time ad; for the
# next 60 seconds every button that asks for an ad (resume, menu) gets none, while a rewarded gift
# video still plays; after 60 seconds the next ask shows one and closes the gate again; and the
# level pages, opened again with the gate open, do not show their one-time ad a second time.
# The times in the script's comments are real seconds from the start.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_ad_gate "$@"

cat > "$work/gate.txt" <<'SCRIPT'
expect-none ad.show kind=interstitial until press button=buDiscovery
wait 2.5
press buPlay
wait 0.2
# 2.7: the level pages, and their ad as they appear.
expect ad.show kind=interstitial within 1
press buDiscovery
wait 4.5
press buCloseAd
# From here to the first pause no full-screen ad; a gift video still plays.
expect-none ad.show kind=interstitial until press button=buPause
wait 0.5
press level_1
wait 0.3
press shop/buReady
wait 0.3
expect ad.show kind=rewarded reward=gift_1 within 0
press reward/buWacthAds1
wait 6.3
press buCloseAd
wait 0.6
press note/buDone
wait 0.5
press reward/buStart
wait 2
press target/buDone
wait 2
press buPause
wait 0.2
# 19.9: the first ask, 17 s after the ad, gets none.
expect-none ad.show kind=interstitial until press button=buPause
press pause/buResume
wait 44
press buPause
wait 0.2
# 64.1: the second ask, 61 s after it, gets one at once.
expect ad.show kind=interstitial within 0
press pause/buResume
wait 0.5
screenshot ad.png
wait 3.5
press buCloseAd
# That ad closed the gate again: the next asks (resume, menu) get none.
expect-none ad.show kind=interstitial until press button=buDiscovery
wait 1
press buPause
wait 0.2
press pause/buResume
wait 1
press buPause
wait 0.2
press pause/buMenu
wait 60
press buPlay
wait 0.2
# 130.7, 67 s after the last ad: the level pages again, their one-time ad spent.
expect-none ad.show
expect scene name=LevelSelection within 1
press buDiscovery
wait 5
quit
SCRIPT
play gate
no_errors gate

# The script's waits keep the gift video inside the closed gate and the second visit of the pages
# outside it, or those checks would prove nothing.
rt() { field "$(line gate "$1")" rt; }
apart() { awk -v a="$(rt "$1")" -v b="$(rt "$2")" "BEGIN { exit !(b - a $3) }"; }
first_ad=$(need gate 0 ad.show kind=interstitial)
apart "$first_ad" "$(need gate "$first_ad" ad.show kind=rewarded)" '< 60' || fail "the gift video came too late to test"
second_ad=$(need gate "$first_ad" ad.show kind=interstitial)
apart "$second_ad" "$(need gate "$second_ad" press button=buDiscovery)" '>= 60' || fail "the pages came back too early to test"
# The one ask that got an ad got one only.
[ "$(count gate ad.show kind=interstitial)" -eq 2 ] || fail "$(count gate ad.show kind=interstitial) full-screen ads in the run, not 2"
pass
