#!/usr/bin/env bash
# The shop and the gifts as they act on a level: a player with 200 gems buys the gold and the book
# (the gold a second time at its cap: nothing more is spent), takes the first gift (a bomb, and the
# gold it already has), plays level 1 with the gold and book icons up and every gold nugget worth
# 1.8 times its value, throws a bomb at what the hook holds, and wins. Leaving the level keeps the
# bombs and clocks and drops the one-level items.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_shop_gifts "$@"

mkdir -p "$DATA"
sed -e 's|<GEM>20</GEM>|<GEM>200</GEM>|' "$fixtures/fresh.xml" | encipher > "$DATA/PlayerData.xml"
{
  # The first level pages of a run show a full-screen ad, closed after its countdown.
  printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 4.5\npress buCloseAd\nwait 0.5\n'
  printf 'press level_1\nwait 0.3\npress shop/gold/buBuy\nwait 0.1\npress shop/gold/buBuy\nwait 0.1\n'
  printf 'press shop/book/buBuy\nwait 0.2\nscreenshot shop.png\n'
  # The first gift: a rewarded video, its note, and on done the credit and the report.
  printf 'expect popup.show popup=reward within 0\npress shop/buReady\nwait 0.3\n'
  printf 'expect ad.show kind=rewarded reward=gift_1 within 0\nexpect reward.open id=gift_1 within 7\n'
  printf 'expect-none reward.claim until reward.open id=gift_1\n'
  printf 'press reward/buWacthAds1\nwait 6.3\npress buCloseAd\nwait 0.6\nscreenshot gift_note.png\n'
  printf 'expect reward.claim id=gift_1 within 0\nexpect analytics name=WATCH_ADS value=gift_1 within 0\n'
  printf 'press note/buDone\nwait 0.5\nscreenshot gifts_after.png\npress reward/buStart\nwait 2\n'
  printf 'press target/buDone\nwait 0.6\nscreenshot hud.png\ndump\ntap 360 1200\nwait 0.3\n'
  # The bomb flies to the hook and breaks what it holds: the hook comes home empty; then the win.
  printf 'expect bomb.throw within 0\nexpect bomb.hit within 2\nexpect-none hook.home until bomb.hit\n'
  printf 'expect hook.home value=0 within 2\nexpect-none hook.home value!=0 until hook.home value=0\n'
  printf 'expect status status=win\npress buSupport_Bomb\nwait 2\n'
  taps 69
  printf 'wait 2.5\npress win/buContinue\nwait 1\nquit\n'
} > "$work/shop.txt"
play shop
no_errors shop

# The shop: 25 for the gold, nothing for the gold at its cap (a refused press: no purchase sound,
# no report), 5 for the book.
buy1=$(need shop 0 press button=buBuy)
buy2=$(need shop "$buy1" press button=buBuy)
buy3=$(need shop "$buy2" press button=buBuy)
ready=$(need shop "$buy3" press button=buReady)
[ "$(between shop "$buy1" "$buy2" gems gems=175)" -eq 1 ] || fail "the gold did not cost 25 of 200 gems"
[ "$(between shop "$buy2" "$buy3" gems)" -eq 0 ] || fail "the gold at its cap was sold again"
[ "$(between shop "$buy2" "$buy3" sound sound=ui_purchase)" -eq 0 ] || fail "the capped gold made a purchase sound"
[ "$(between shop "$buy2" "$buy3" sound sound=ui_click_back)" -eq 1 ] || fail "the capped gold was not refused"
[ "$(between shop "$buy2" "$buy3" analytics name=BUY_ITEMS)" -eq 0 ] || fail "the capped gold was reported as bought"
[ "$(between shop "$buy3" "$ready" gems gems=170)" -eq 1 ] || fail "the book did not cost 5"

# The first gift, watched, is kept at once as waiting (a kill cannot lose it); claimed on done,
# it is saved once more.
video=$(need shop "$ready" ad.show kind=rewarded reward=gift_1)
claim=$(need shop "$video" reward.claim id=gift_1)
start=$(need shop "$claim" press button=buStart)
[ "$(between shop "$video" "$claim" save)" -eq 1 ] || fail "the watched gift was not kept at once"
[ "$(between shop "$claim" "$start" save)" -eq 1 ] || fail "claiming the gift did not save once"
[ "$(between shop "$claim" "$start" analytics name=WATCH_ADS value=gift_1)" -eq 1 ] || fail "the gift was reported more than once"

# The level: the icons of what was bought, and only those.
level=$(need shop "$start" level number=1)
dump=$(line shop "$(need shop "$level" dump)")
for icon in _Skill_Gold Skill_Book; do
  grep -q "\"name\":\"$icon\"" <<< "$dump" || fail "the $icon icon is not up"
done
for icon in Skill_Diamond Skill_Zipper Skill_Lucky; do
  grep -q "\"name\":\"$icon\"" <<< "$dump" && fail "the $icon icon is up without the item"
done
# Every gold nugget is worth 1.8 times its value; other items keep theirs.
golds=0
while IFS= read -r grab; do
  item=$(field "$grab" item)
  value=$(field "$grab" value)
  base=$(sed -n 's/.*"value": *\([0-9]*\).*/\1/p' "$resources/4_Items/Gold_${item#gold_}.json")
  [ "$value" -eq $((base * 18 / 10)) ] || fail "$item was worth $value with the gold, not 1.8 × $base"
  golds=$((golds + 1))
done < <(grep '"ev":"hook.grab"' "$work/shop.jsonl" | grep '"item":"gold_')
[ "$golds" -ge 1 ] || fail "no gold was caught to see its worth"
rock=$(grep -m1 '"ev":"hook.grab".*"item":"rock_1"' "$work/shop.jsonl" || true)
if [ -n "$rock" ]; then
  base=$(sed -n 's/.*"value": *\([0-9]*\).*/\1/p' "$resources/4_Items/Rock_1.json")
  [ "$(field "$rock" value)" -eq "$base" ] || fail "a rock changed its worth with the gold alone"
fi

# Left: a bomb used of 3 + 1 from the gift, the clocks kept, the gold and book gone.
[ "$(save_value BOMB) $(save_value CLOCK)" = "3 3" ] ||
  fail "bombs and clocks saved: $(save_value BOMB) $(save_value CLOCK), not 3 and 3"
for e in GOLD_WATER BOOK DIAMOND_WATER ZIPPER LUCKY_LOVER; do
  [ "$(save_value $e)" = 0 ] || fail "$e is $(save_value $e) after the level"
done
won=$(need shop "$(need shop "$level" status status=win)" gems)
[ "$(save_value GEM)" = "$(field "$(line shop "$won")" gems)" ] || fail "the gems saved are not the gems after the win"
pass
