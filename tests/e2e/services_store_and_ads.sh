#!/usr/bin/env bash
# The platform services as a desktop player meets them, run headless from the start:
#  1. a gem pack bought in the store (confirmed in the local store's dialog) is credited, saved at
#     once, traced, reported to analytics and written to the purchase ledger;
#  2. the next run starts with those gems; a cancelled purchase changes nothing;
#  3. a rewarded video watched to the end opens the reward note; a skipped one opens nothing.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init services_store_and_ads "$@"

# run NAME SCRIPT-LINES…: a headless run from the start (the splash leads to the menu after
# about two seconds) on the shared data folder.
run() {
  local name="$1"
  shift
  printf '%s\n' "$@" quit > "$work/$name.txt"
  FPS=60 play "$name" --quiet
}
# last RUN EV KEY: KEY of the run's last EV event ("" when there is none)
last() {
  local l
  l=$(grep "\"ev\":\"$2\"" "$work/$1.jsonl" | tail -n 1)
  [ -z "$l" ] || field "$l" "$3"
}
# has_line FILE KEY=VALUE…: whether a line of the JSON Lines FILE has all these fields
has_line() {
  local file="$1" l kv ok
  shift
  while IFS= read -r l; do
    ok=1
    for kv in "$@"; do [ "$(field "$l" "${kv%%=*}")" = "${kv#*=}" ] || ok=0; done
    [ "$ok" -eq 1 ] && return 0
  done < "$file"
  return 1
}

run buy "wait 3" "press buShop" "wait 0.3" "press pack_2/buBuy" "wait 0.3" "press buConfirm" "wait 0.3"
run cancel "wait 3" "press buShop" "wait 0.3" "press pack_1/buBuy" "wait 0.3" "press buCancel" "wait 0.3"
run watched "wait 3" "press buWatchAds" "wait 6.5" "press buCloseAd" "wait 0.8" "press note/buDone" "wait 0.3"
run skipped "wait 3" "press buWatchAds" "wait 1" "press buCloseAd" "wait 1.5"

# 1. The purchase.
pack=com.brelmo.tarnwick.pack_2
started=$(need buy 0 purchase id=$pack result=started)
done_at=$(need buy "$started" purchase id=$pack result=completed)
[ "$(count buy purchase)" -eq 2 ] || fail "buy: $(count buy purchase) purchase events, not 2"
[ "$(count buy save frame="$(field "$(line buy "$done_at")" frame)")" -ge 1 ] ||
  fail "buy: the record was not saved on the frame the gems were credited"
[ "$(last buy gems gems)" = 570 ] || fail "buy: the gems end at $(last buy gems gems), not 20 + 550"
[ "$(count buy analytics name=BUY_IAP "value=Sack of Gems")" -ge 1 ] || fail "buy: no BUY_IAP analytics event"
has_line "$DATA/purchases.jsonl" product=$pack state=purchased &&
  has_line "$DATA/purchases.jsonl" product=$pack state=complete &&
  [ "$(wc -l < "$DATA/purchases.jsonl")" -eq 2 ] || fail "buy: ledger $(cat "$DATA/purchases.jsonl")"
has_line "$DATA/analytics.jsonl" name=BUY_IAP param=iap "value=Sack of Gems" ||
  fail "buy: analytics.jsonl $(cat "$DATA/analytics.jsonl")"

# 2. The cancelled purchase in the next run.
started=$(need cancel 0 purchase result=started)
need cancel "$started" purchase result=failed reason=UserCancelled > /dev/null
[ "$(count cancel purchase)" -eq 2 ] || fail "cancel: $(count cancel purchase) purchase events, not 2"
board=$(last cancel board gems)
[ -z "$board" ] || [ "$board" = 570 ] || fail "cancel: the board shows $board, expected the 570 saved last run"
[ "$(count cancel gems)" -eq 0 ] || fail "cancel: the gems changed"

# 3. Rewarded videos.
# The reward first, then the video's opening and closing, each once.
ad_results_ok() {
  [ "$(count watched ad.result)" -eq 3 ] || return 1
  [ "$(first watched 0 ad.result)" = "$(first watched 0 ad.result result=rewarded)" ] || return 1
  for r in closed opened rewarded; do [ "$(count watched ad.result result=$r)" -eq 1 ] || return 1; done
}
ad_results_ok || fail "watched: ad results $(grep '"ev":"ad.result"' "$work/watched.jsonl")"
[ "$(count watched ad.show)" -eq 1 ] && [ "$(count watched ad.show network=display kind=rewarded reward=free_gem)" -eq 1 ] ||
  fail "watched: ad shows $(grep '"ev":"ad.show"' "$work/watched.jsonl")"
[ "$(count watched reward.claim id=free_gem)" -ge 1 ] || fail "watched: the reward note was not claimed"
[ "$(count skipped popup.show popup=note)" -eq 0 ] || fail "skipped: a note opened for a skipped video"
[ "$(count skipped ad.result)" -eq 1 ] && [ "$(count skipped ad.result result=closed)" -eq 1 ] ||
  fail "skipped: expected only the close of the video"
pass
