#!/usr/bin/env bash
# A gem pack bought where a player runs short: in the shop before level 1, the diamond costs more
# than the 20 gems of a new player; the note leads to the gem store, the first pack is bought and
# confirmed, every coin board on screen shows the new count, and the diamond can be bought. Money
# was paid, so the pack's gems are on disk at once: the game is killed outright a moment later and
# the next start has them (the diamond bought after the pack, like any shop purchase, waits for
# the next save and is lost with the kill).
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_gem_pack "$@"
pack=$(sed -n '/"pack_1"/,/}/s/.*"iValueGemToAdd": *\([0-9]*\).*/\1/p' "$resources/iap_packs.json")
price=$(sed -n 's/.*"item": *"diamond", *"price": *\([0-9]*\).*/\1/p' "$resources/shop.json")
[ -n "$pack" ] && [ -n "$price" ] || fail "no first pack or no diamond price in the resources"

{
  printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 4.5\npress buCloseAd\nwait 0.5\n'
  printf 'press level_1\nwait 0.3\npress shop/diamond/buBuy\nwait 0.2\npress note/buDone\nwait 0.3\n'
  printf 'screenshot store.png\npress iap/pack_1/buBuy\nwait 0.3\nscreenshot confirm.png\n'
  printf 'press buConfirm\nwait 0.3\npress iap/buBack\nwait 0.3\npress shop/diamond/buBuy\nwait 0.3\n'
  printf 'screenshot bought.png\n'
  # A long wait that the kill cuts short.
  printf 'wait 100000\nquit\n'
} > "$work/buy.txt"
"$bin" --headless --seed 7 --fps "$FPS" --data-dir "$DATA" --script "$work/buy.txt" \
  --trace "$work/buy.jsonl" --screenshot-dir "$work/shots/buy" > "$work/buy.log" 2>&1 &
game=$!
for _ in $(seq 1 100); do
  grep -q '"file":"[^"]*bought.png"' "$work/buy.jsonl" 2> /dev/null && break
  sleep 0.1
done
sleep 0.3
kill -KILL "$game" 2> /dev/null || fail "the game ended before it was killed: $(tail -n 3 "$work/buy.log")"
wait "$game" 2> /dev/null || true
grep -q '"ev":"quit"' "$work/buy.jsonl" && fail "the killed run says it quit"

refused=$(need buy 0 press button=buBuy)
note=$(need buy "$refused" popup.show popup=note)
[ "$(between buy "$refused" "$note" gems)" -eq 0 ] || fail "the refused diamond changed the gems"
store=$(need buy "$note" popup.show popup=iap)
confirm=$(need buy "$store" press button=buConfirm)
bought=$(need buy "$confirm" purchase result=completed)
field "$(line buy "$bought")" id | grep -q 'pack_1' || fail "the purchase is not the first pack: $(line buy "$bought")"
after=$((20 + pack))
[ "$(between buy "$confirm" "$((bought + 5))" gems gems="$after")" -eq 1 ] || fail "the pack did not bring the gems to $after"
[ "$(between buy "$confirm" "$bought" save)" -eq 1 ] || fail "the purchase was not saved at once"
# Every board on screen shows the new count: the level pages' and the shop's own.
boards=$(between buy "$confirm" "$bought" board gems="$after")
shop_boards=$(between buy "$confirm" "$bought" board gems="$after" board~/shop/)
[ "$shop_boards" -ge 1 ] || fail "the shop's board did not show $after"
[ "$boards" -gt "$shop_boards" ] || fail "the page's board did not show $after"
second=$(need buy "$bought" press button=buBuy)
need buy "$second" gems gems=$((after - price)) > /dev/null

# The file holds the pack, and only what was saved: the diamond bought afterwards is not there.
[ "$(save_value GEM)" = "$after" ] || fail "after the kill the file holds $(save_value GEM) gems, not $after"
[ "$(save_value DIAMOND_WATER)" = 0 ] || fail "the unsaved diamond reached the file"
printf 'expect board gems=%s within 2.5\nwait 2.5\nquit\n' "$after" > "$work/next.txt"
play next
pass
