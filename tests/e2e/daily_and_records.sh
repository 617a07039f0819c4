#!/usr/bin/env bash
# The daily challenge and the records, from the menu as a player meets them.
# 1. The day's level is made from the date: two players on 2027-01-02 (different data folders,
#    different seeds, different taps) get the same field; the next day gets another.
# 2. The first try of the day is scored (its best, its replay, a streak of 1); a second try that
#    day is practice and changes nothing; a try the next day makes the streak 2. The day's replay
#    verifies headless, with nothing but the file and the same version.
#    (Headless runs keep replays with --record, as a window does by itself.)
# 3. The Records popup shows the totals; WATCH BEST plays the level's best replay in the game and
#    returns to the menu, and watching saves nothing: the save is as it was.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init daily_and_records "$@"

daily() {  # daily RUN TAPS: opens the daily challenge from the menu and taps TAPS times
  {
    printf 'wait 2.5\npress buPlay\nwait 0.4\n'
    printf 'expect popup.show popup=shop within 0.1\npress buDaily\nwait 0.4\n'
    printf 'press shop/buReady\nwait 0.3\npress reward/buStart\nwait 2\npress target/buDone\n'
    printf 'wait 0.6\n'
    for _ in $(seq 1 "$2"); do printf 'tap 360 1200\nwait 2.2\n'; done
    printf 'press buPause\nwait 0.3\npress buMenu\nwait 5\npress buCloseAd\nwait 1.5\nquit\n'
  } > "$work/$1.txt"
}
level_of() { field "$(line "$1" "$(need "$1" 0 level)")" total_value; }
json() {  # json EXPRESSION: a Python expression over the records `r` of $DATA
  python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print(*[$1])" "$DATA/records.json"
}

daily first 4
DATA="$work/a" SEED=3 play first --scene Menu --date 2027-01-02 --record "$work/a/replays"
daily other 2
DATA="$work/b" SEED=11 play other --scene Menu --date 2027-01-02 --record "$work/b/replays"
daily next 3
DATA="$work/a" SEED=5 play next --scene Menu --date 2027-01-03 --record "$work/a/replays"
[ "$(level_of first)" = "$(level_of other)" ] ||
  fail "two players got different fields on one day: $(level_of first) and $(level_of other)"
[ "$(level_of first)" != "$(level_of next)" ] || fail "the next day's field is the same"

DATA="$work/b"
[ "$(json 'r["daily"]["day"], r["daily"]["scored"], r["daily"]["streak"]')" = "2027-01-02 True 1" ] ||
  fail "the first try was not scored: $(json 'r["daily"]')"
best=$(json 'r["daily"]["best"]')
daily again 6
SEED=9 play again --scene Menu --date 2027-01-02 --record "$DATA/replays"
[ "$(json 'r["daily"]["best"], r["daily"]["streak"]')" = "$best 1" ] ||
  fail "a practice try changed the day's record: $(json 'r["daily"]')"
replay="$DATA/$(json 'r["daily"]["replay"]')"
[ -f "$replay" ] || fail "the day's replay $replay is not kept"
out=$("$bin" --replay "$replay" --verify) || fail "the day's replay does not verify: $out"

DATA="$work/a"
[ "$(json 'r["daily"]["day"], r["daily"]["streak"]')" = "2027-01-03 2" ] ||
  fail "two days in a row are not a streak of 2: $(json 'r["daily"]')"
throws=$(json 'r["totals"]["throws"]')
[ "$throws" -eq $(($(count first hook.throw) + $(count next hook.throw))) ] ||
  fail "the totals count $throws throws, the traces $(count first hook.throw) + $(count next hook.throw)"

# A discovery level, then its best watched from the Records popup.
printf 'wait 1.1\npress buDone\nwait 0.5\ntap-world 0 -2\nwait 3.2\ntap-world 0 -2\nwait 4\nquit\n' \
  > "$work/win.txt"
DATA="$work/c" SEED=3 play win --resources "$tests/fixtures/gameplay" --scene Gameplay --level 8 \
  --record "$work/c/replays"
DATA="$work/c"
gems=$(save_value GEM)
{
  printf 'wait 2.5\nexpect popup.show popup=records within 0\npress buRecords\nwait 0.5\n'
  printf 'screenshot records.png\nexpect replay.watch within 0.1\npress row1/buWatch\n'
  printf 'expect scene name=Gameplay within 0.5\nexpect hook.grab within 4\n'
  printf 'expect status status=win within 10\nexpect scene name=Menu within 14\n'
  printf 'expect-none records\nwait 14\nquit\n'
} > "$work/watch.txt"
SEED=3 play watch --resources "$tests/fixtures/gameplay" --scene Menu
[ "$(save_value GEM)" = "$gems" ] || fail "watching a replay changed the gems: $gems, now $(save_value GEM)"
no_errors watch
pass
