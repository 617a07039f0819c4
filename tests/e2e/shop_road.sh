#!/usr/bin/env bash
# The road through the item shop as a player takes it: from the level pages into the shop, a bomb
# bought (gems spent, every coin board on screen shows the new count), a second bomb refused for
# lack of gems (the note, and from it the gem store), then READY with a rewarded video ready opens
# the gifts, and the four gifts are watched one after the other and paid out through the note.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init shop_road "$@"

{
  cat <<'SCRIPT'
wait 2.5
press buPlay
wait 0.2
press buDiscovery
# The first level pages of a run show a full-screen ad; it can be closed after its countdown.
wait 4.5
press buCloseAd
wait 0.5
press level_1
wait 0.3
screenshot shop.png
# The first bomb: 20 gems less 15, bought, and every board on screen shows 5, the page's and the
# shop's among them.
expect sound sound=ui_purchase within 0
expect analytics name=BUY_ITEMS value=bomb within 0
expect gems gems=5 within 0.1
expect board board=LevelSelectionCanvas/Board gems=5 within 0
expect board board~/shop/ gems=5 within 0
expect-none board gems!=5 until press button=buBuy
expect-none gems gems!=5 until press button=buBuy
press shop/bomb/buBuy
wait 0.2
# The second: 5 gems are too few; the note, and from it the gem store. Nothing is spent.
expect sound sound=sfx_wrong within 0
expect popup.show popup=note within 0
expect-none gems until press button=buDone
expect-none analytics until press button=buDone
press shop/bomb/buBuy
wait 0.2
screenshot no_gem.png
expect popup.show popup=iap within 0
press note/buDone
wait 0.3
press iap/buBack
wait 0.3
# READY with a video ready: the gifts, and no scene change.
expect popup.show popup=reward within 0
expect-none scene.load until press button=buWacthAds3
press shop/buReady
wait 0.3
screenshot gifts.png
# Out of turn: only the click. No gift changes the gems.
expect-none ad.show until press button=buWacthAds1
expect-none gems
press reward/buWacthAds3
wait 0.2
SCRIPT
  # The four gifts in order: each a rewarded video, then its note; paid (saved, reported) on done.
  for k in 1 2 3 4; do
    cat <<SCRIPT
expect ad.show kind=rewarded reward=gift_$k within 0
expect reward.open id=gift_$k within 7
expect-none reward.claim until reward.open id=gift_$k
press reward/buWacthAds$k
wait 6.3
press buCloseAd
wait 0.6
screenshot note_$k.png
expect reward.claim id=gift_$k within 0
expect save within 0
expect analytics name=WATCH_ADS value=gift_$k within 0
press note/buDone
wait 1.0
SCRIPT
  done
  cat <<'SCRIPT'
screenshot all_taken.png
expect scene.load name=Gameplay within 0
press reward/buStart
wait 1.0
quit
SCRIPT
} > "$work/shop.txt"
play shop
no_errors shop

# One gems event for the bomb bought; each gift kept once as waiting (one save) before its done.
buy=$(need shop 0 press button=buBuy)
[ "$(between shop "$buy" "$(need shop "$buy" press button=buBuy)" gems)" -eq 1 ] ||
  fail "the first bomb did not change the gems once"
claim=$(need shop 0 press button=buWacthAds3) # the press out of turn
for k in 1 2 3 4; do
  watch=$(need shop "$claim" press button=buWacthAds$k)
  claim=$(need shop "$watch" reward.claim id=gift_$k)
  [ "$(between shop "$watch" "$claim" save)" -eq 1 ] || fail "gift_$k: not kept once as waiting before done"
done
for shot in shop no_gem gifts note_4 all_taken; do
  [ -s "$work/shots/shop/$shot.png" ] || fail "no screenshot $shot.png"
done
pass
