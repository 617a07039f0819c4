#!/usr/bin/env bash
# Quitting in the middle of a level, by the script's quit and by the window being closed (SIGTERM):
# the record is saved as the game goes down, with what the player had before the level, the
# gems spent in the shop, the bomb and clock used; the one-level items bought for this level are
# gone, and the next start finds exactly that.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_quit_mid_level "$@"

seed_record() {
  rm -rf "$DATA"
  mkdir -p "$DATA"
  sed -e 's|<GEM>20</GEM>|<GEM>100</GEM>|' \
    -e 's|  <LIST_STAR />|  <LIST_STAR>\n    <int>3</int>\n  </LIST_STAR>|' \
    "$fixtures/fresh.xml" | encipher > "$DATA/PlayerData.xml"
}
# to_level A B: script lines from the start to level 1 playing, with the items A and B bought
to_level() {
  printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\npress level_1\nwait 0.3\n'
  printf 'press shop/%s/buBuy\nwait 0.1\npress shop/%s/buBuy\nwait 0.1\n' "$1" "$2"
  printf 'press shop/buReady\nwait 2\npress target/buDone\nwait 1\n'
}
# check RUN SPENT: the saved record after a quit in level 1 with SPENT gems spent, a bomb and a
# clock used
check() {
  [ "$(save_value GEM)" = $((100 - $2)) ] || fail "$1: saved $(save_value GEM) gems, not $((100 - $2))"
  [ "$(save_value BOMB) $(save_value CLOCK)" = "2 2" ] ||
    fail "$1: saved bombs and clocks $(save_value BOMB) $(save_value CLOCK), not 2 and 2"
  for e in GOLD_WATER DIAMOND_WATER ZIPPER BOOK LUCKY_LOVER; do
    [ "$(save_value $e)" = 0 ] || fail "$1: the one-level item $e is still $(save_value $e)"
  done
  [ "$(save_stars)" = 3 ] || fail "$1: the stars saved are '$(save_stars)'"
  [ "$(save_value eMode) $(save_value iCurrentLevel)" = "descovery 0" ] || fail "$1: the level saved moved"
  local playing
  playing=$(need "$1" 0 status status=playing)
  [ "$(first "$1" "$playing" status status=win)$(first "$1" "$playing" status status=gameover)" = 00 ] ||
    fail "$1: the level ended before the quit"
  [ "$(first "$1" "$playing" save)" -gt 0 ] || fail "$1: nothing was saved after the level began"
}

# By the script: gold and zipper bought (25 + 20), a bomb thrown at what the hook holds, a clock.
seed_record
{
  to_level gold zipper
  printf 'tap 360 1200\nwait 0.3\nexpect bomb.throw within 0.1\npress buSupport_Bomb\nwait 1.5\n'
  printf 'expect clock within 0\npress buSupport_Time\nwait 3\nquit\n'
} > "$work/quit.txt"
play quit --resources "$fixtures/no_ads"
no_errors quit
check quit 45
tail -n 2 "$work/quit.jsonl" | head -n 1 | grep -q '"ev":"save"' || fail "quit: the last thing done was not the save"

# By the window being closed: book and lucky bought (5 + 15); the game is stopped with SIGTERM
# while the level runs. Headless runs race through game time, so this level 1 lasts a day.
seed_record
overlay="$work/long_level"
mkdir -p "$overlay/5_Levels"
cp "$fixtures/no_ads/ads.json" "$overlay/"
sed 's/"time": *[0-9]*/"time": 86400/' "$resources/5_Levels/Level_1.json" > "$overlay/5_Levels/Level_1.json"
grep -q '"time": 86400' "$overlay/5_Levels/Level_1.json" || fail "level 1 has no time to lengthen"
{
  to_level book lucky
  printf 'tap 360 1200\nwait 0.3\npress buSupport_Bomb\nwait 1.5\npress buSupport_Time\nwait 2\n'
  printf 'screenshot playing.png\nwait 100000\nquit\n'
} > "$work/term.txt"
"$bin" --headless --seed 7 --fps "$FPS" --data-dir "$DATA" --resources "$overlay" \
  --script "$work/term.txt" --trace "$work/term.jsonl" --screenshot-dir "$work/shots/term" \
  > "$work/term.log" 2>&1 &
game=$!
for _ in $(seq 1 100); do
  grep -q '"file":"[^"]*playing.png"' "$work/term.jsonl" 2> /dev/null && break
  sleep 0.1
done
kill -TERM "$game" 2> /dev/null || fail "term: the game ended before it was stopped"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "term: the game exited with status $status when stopped"
tail -n 1 "$work/term.jsonl" | grep -q '"ev":"quit"' || fail "term: the game did not go down cleanly"
check term 20

# The next start has what was saved: 80 gems on the menu's board.
printf 'expect board gems=80 within 2.5\nwait 2.5\nquit\n' > "$work/next.txt"
play next
pass
