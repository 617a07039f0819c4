#!/usr/bin/env bash
# Discovery as a new player plays it: menu, mode, level pages, shop, and levels 1, 2 and 3 won one
# after the other by tapping away. Each win shows as many stars as the score earns against the
# level's total value, pays the gem gift of that many stars and unlocks the next level on the
# pages; the stars of all three levels and the gems reach the save file. Ads are off (a resources
# overlay), so no full-screen ad and no gift popup stands in the way: the ad gate and the gifts
# have roads of their own.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_discovery "$@"

# unlocked N: the pages' open levels when N are open, "[1,2,…,N]"
unlocked() { echo "[$(seq -s, 1 "$1")]"; }
# pages N: script lines expecting the level pages to show levels 1 to N open, and no other set
# before level N is pressed (or for the rest of the run, when there is no level N to press)
pages() {
  printf 'expect level.page page=1 unlocked=%s within 1.5\n' "$(unlocked "$1")"
  printf 'expect-none level.page unlocked!=%s' "$(unlocked "$1")"
  [ "$1" -le 3 ] && printf ' until press button=level_%s' "$1"
  echo
}
{
  printf 'wait 2.5\npress buPlay\nwait 0.3\n'
  pages 1
  printf 'press buDiscovery\nwait 1\n'
  for n in 1 2 3; do
    printf 'screenshot pages_%s.png\npress level_%s\nwait 0.3\npress shop/buReady\n' "$n" "$n"
    # Won, never lost; the win popup; the record saved as the level is left for the pages.
    printf 'expect-none status status=gameover until status status=win\n'
    printf 'expect popup.show popup=win within %s\n' $(($(level_time "$n") + 9))
    printf 'wait 2\npress target/buDone\n'
    taps $(($(level_time "$n") + 4))
    printf 'wait 2.5\nscreenshot win_%s.png\n' "$n"
    printf 'expect-none scene name=LevelSelection until save\n'
    pages $((n + 1))
    printf 'press win/buContinue\nwait 1\n'
  done
  printf 'screenshot pages_4.png\nquit\n'
} > "$work/discovery.txt"
play discovery --resources "$fixtures/no_ads"
no_errors discovery

gems=20
at=0
stars_saved=()
for n in 1 2 3; do
  start=$(need discovery "$at" level number="$n")
  total=$(field "$(line discovery "$start")" total_value)
  shown=$(need discovery "$start" popup.show popup=win)
  leave=$(need discovery "$shown" press button=buContinue)
  stars=$(stars_of discovery "$start")
  [ "$stars" -ge 1 ] || fail "level $n won with no star (target $total)"
  # One coin sound a star as the stars come up one by one.
  coins=$(between discovery "$shown" "$leave" sound sound=ui_coin)
  [ "$coins" -eq "$stars" ] || fail "level $n: $coins stars came up, $stars won"
  # The gift of that many stars, added once.
  gift_line=$(need discovery "$shown" gems)
  [ "$gift_line" -lt "$leave" ] || fail "level $n paid no gems"
  now=$(field "$(line discovery "$gift_line")" gems)
  gift=$((now - gems))
  case $stars in
    1) lo=10 hi=14 ;; 2) lo=15 hi=19 ;; 3) lo=20 hi=29 ;;
  esac
  [ "$gift" -ge "$lo" ] && [ "$gift" -le "$hi" ] || fail "level $n: $stars stars paid $gift gems"
  [ "$(between discovery "$shown" "$leave" gems)" -eq 1 ] || fail "level $n paid gems twice"
  [ -s "$work/shots/discovery/win_$n.png" ] || fail "no screenshot of the win of level $n"
  gems=$now
  stars_saved+=("$stars")
  at=$leave
done
[ "$(save_stars)" = "${stars_saved[*]}" ] || fail "saved stars '$(save_stars)', won '${stars_saved[*]}'"
[ "$(save_value GEM)" = "$gems" ] || fail "saved $(save_value GEM) gems, the run ended with $gems"
[ "$(save_value eMode)" = descovery ] || fail "the mode saved is $(save_value eMode)"
[ "$(save_value iCurrentLevel)" = 2 ] || fail "the level saved is $(save_value iCurrentLevel), not the third"
[ "$(count discovery analytics name=VICTORY)" -eq 3 ] || fail "three wins were not reported"

# The next start shows the same pages: the progress is the file's.
{
  printf 'wait 2.5\npress buPlay\nwait 0.3\n'
  pages 4
  printf 'press buDiscovery\nwait 1\nquit\n'
} > "$work/again.txt"
play again --resources "$fixtures/no_ads"
pass
