#!/usr/bin/env bash
# The full-screen ad gate over a run, in real time: the level pages show their one-time ad; for the
# next 60 seconds every button that asks for an ad (resume, menu) gets none, while a rewarded gift
# video still plays; after 60 seconds the next ask shows one and closes the gate again; and the
# level pages, opened again with the gate open, do not show their one-time ad a second time.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_ad_gate "$@"

cat > "$work/gate.txt" <<'SCRIPT'
wait 2.5
press buPlay
wait 0.2
press buDiscovery
wait 4.5
press buCloseAd
wait 0.5
press level_1
wait 0.3
press shop/buReady
wait 0.3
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
press pause/buResume
wait 44
press buPause
wait 0.2
press pause/buResume
wait 0.5
screenshot ad.png
wait 3.5
press buCloseAd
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
press buDiscovery
wait 5
quit
SCRIPT
play gate
no_errors gate

rt() { field "$(line gate "$1")" rt; }
asks=()
while read -r n; do asks+=("$n"); done < <(grep -n '"ev":"press","button":"bu\(Resume\|Menu\)"' "$work/gate.jsonl" | cut -d: -f1)
[ "${#asks[@]}" -eq 4 ] || fail "expected four buttons that ask for an ad, found ${#asks[@]}"
# shown AFTER: whether the ask on line AFTER showed a full-screen ad (in its own frame)
shown() { [ "$(between gate "$1" "$(($1 + 12))" ad.show kind=interstitial)" -ge 1 ]; }

discovery=$(need gate 0 press button=buDiscovery)
first_ad=$(need gate "$discovery" ad.show kind=interstitial)
[ "$first_ad" -lt "$(need gate "$discovery" press button=level_1)" ] || fail "the level pages showed no ad"
gift=$(need gate "$first_ad" ad.show kind=rewarded)
awk -v a="$(rt "$first_ad")" -v b="$(rt "$gift")" 'BEGIN { exit !(b - a < 60) }' || fail "the gift video came too late to test"

awk -v a="$(rt "$first_ad")" -v b="$(rt "${asks[0]}")" 'BEGIN { exit !(b - a < 60) }' || fail "the first ask is too late"
shown "${asks[0]}" && fail "an ad was shown $(awk -v a="$(rt "$first_ad")" -v b="$(rt "${asks[0]}")" 'BEGIN { print b - a }') s after the last"
awk -v a="$(rt "$first_ad")" -v b="$(rt "${asks[1]}")" 'BEGIN { exit !(b - a >= 60) }' || fail "the second ask is too early"
shown "${asks[1]}" || fail "no ad once 60 s had passed"
second_ad=$(need gate "${asks[1]}" ad.show kind=interstitial)
shown "${asks[2]}" && fail "the ad shown just before did not close the gate (resume)"
shown "${asks[3]}" && fail "the ad shown just before did not close the gate (menu)"

# The level pages again, more than 60 s after the last ad: their one-time ad is spent.
again=$(need gate "${asks[3]}" press button=buDiscovery)
awk -v a="$(rt "$second_ad")" -v b="$(rt "$again")" 'BEGIN { exit !(b - a >= 60) }' || fail "the pages came back too early to test"
need gate "$again" scene name=LevelSelection > /dev/null
[ "$(first gate "$again" ad.show)" -eq 0 ] || fail "the level pages showed their one-time ad twice"
[ "$(count gate ad.show kind=interstitial)" -eq 2 ] || fail "$(count gate ad.show kind=interstitial) full-screen ads in the run, not 2"
pass
