#!/usr/bin/env bash
# A faded scene change from the menu to the level pages, as the player makes it: the overlay
# appears at once, the new scene loads half a second later with every popup closed, and the
# overlay comes to the front again 0.2 s after the load and clears. Ads are off: a full-screen ad
# holds the game still while it shows.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init managers_scene_change "$@"

cat > "$work/change.txt" << 'SCRIPT'
wait 2.5
press buPlay
wait 0.2
press buDiscovery
wait 0.3
screenshot darkening.png
wait 0.5
screenshot clearing.png
wait 1.5
screenshot levels.png
quit
SCRIPT
SEED=5 FPS=60 play change --quiet --resources "$fixtures/no_ads"

asked=$(need change 0 scene.load name=LevelSelection)
loaded=$(need change "$asked" scene name=LevelSelection)
t() { field "$(line change "$1")" "${2:-t}"; }
# within SECONDS A B: line B comes SECONDS after line A, to a frame
within() { awk -v s="$1" -v a="$(t "$2")" -v b="$(t "$3")" 'BEGIN { d = b - a - s; exit !(d <= 1/60 + 1e-3 && -d <= 1/60 + 1e-3) }'; }

overlay1=$(need change "$((asked - 1))" popup.show popup=loading)
overlay2=$(first change "$overlay1" popup.show popup=loading)
[ "$overlay2" -gt 0 ] && [ "$(first change "$overlay2" popup.show popup=loading)" -eq 0 ] ||
  fail "the overlay was not shown exactly twice after the request"
[ "$(t "$overlay1" frame)" = "$(t "$asked" frame)" ] || fail "the overlay did not appear with the request"
within 0.5 "$asked" "$loaded" || fail "the scene loaded $(t "$asked") -> $(t "$loaded"), not 0.5 s after the request"
within 0.2 "$loaded" "$overlay2" || fail "the overlay came back $(t "$loaded") -> $(t "$overlay2"), not 0.2 s after the load"
closed=$(need change 0 popup.hide popup=mode)
[ "$(t "$closed" frame)" = "$(t "$loaded" frame)" ] && [ "$(t "$closed" all)" = true ] ||
  fail "the mode popup was not closed with the change: $(line change "$closed")"
# Every popup shown but the overlay posts on the bus; the overlay posts nothing.
posts=$(count change bus event=OnShowPopup)
shown=$(($(count change popup.show) - $(count change popup.show popup=loading)))
[ "$shown" -gt 0 ] && [ "$posts" -eq "$shown" ] ||
  fail "$posts OnShowPopup posts for $shown popups shown (the overlay excluded)"
pass
