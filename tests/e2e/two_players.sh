#!/usr/bin/env bash
# Two players: from the menu, the mode popup's two-player button leads to the choice of match;
# versus matches played by taps on each half of the field end in each result (player 1 wins,
# player 2 wins, a draw), the trace names both players' throws, and the result panel shows the
# winner. Against the computer, player 2's hook is thrown by the game. Nothing of the player
# record but the mode changes.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init two_players "$@"

# tap_side SIDE SECONDS EVERY: taps on the left (1) or right (2) half of the field
tap_side() {
  local x=$([ "$1" = 1 ] && echo 180 || echo 540) n
  n=$(awk -v s="$2" -v e="$3" 'BEGIN { print int(s / e) }')
  for _ in $(seq "$n"); do printf 'tap %s 1100\nwait %s\n' "$x" "$3"; done
}
road() {  # the menu's way in: Play, Two players, then the match asked for
  printf 'wait 2.5\npress buPlay\nwait 0.3\npress buPvp\nwait 1.5\nscreenshot choice.png\n'
  printf 'press %s\nwait 1\n' "$1"
}
finish() { printf 'wait 120\nscreenshot result.png\nquit\n'; }

# Player 1 throws all match long, player 2 once: player 1 wins; and the mirror of it.
{ road buVersus; tap_side 2 0.1 0.1; tap_side 1 90 1.5; finish; } > "$work/one.txt"
{ road buVersus; tap_side 1 0.1 0.1; tap_side 2 90 1.5; finish; } > "$work/two.txt"
# Nobody throws: 0 to 0, a draw.
{ road buVersus; finish; } > "$work/draw.txt"
# Against the computer at its hardest, nobody at the keys: the game throws player 2's hook.
{ road buHard; finish; } > "$work/computer.txt"

for run in one two draw computer; do
  rm -rf "$DATA"
  play "$run"
  no_errors "$run"
  need "$run" 0 scene name=Gameplay_Multiplayer > /dev/null
  need "$run" 0 match.start > /dev/null
done

check_result() {  # RUN RESULT TITLE
  local at
  at=$(need "$1" 0 match.result result="$2")
  [ "$(count "$1" match.result)" -eq 1 ] || fail "$1: more than one result"
  [ -f "$work/shots/$1/result.png" ] || fail "$1: no screenshot of the result"
}
check_result one player1
check_result two player2
check_result draw draw
for run in one two; do
  for p in 1 2; do
    [ "$(count "$run" hook.throw player="$p")" -ge 1 ] || fail "$run: no throw of player $p in the trace"
    [ "$(count "$run" hook.home player="$p")" -ge 1 ] || fail "$run: player $p never came home"
  done
done
[ "$(count draw hook.throw)" -eq 0 ] || fail "draw: a hook was thrown"
at=$(need draw 0 match.result)
[ "$(field "$(line draw "$at")" score1)" -eq 0 ] && [ "$(field "$(line draw "$at")" score2)" -eq 0 ] ||
  fail "draw: the scores were not 0 and 0"

# The computer plays only player 2, and alone it scores.
need computer 0 match.start mode=computer strength=hard > /dev/null
[ "$(count computer hook.throw player=2)" -ge 3 ] || fail "computer: the computer hardly threw"
[ "$(count computer hook.throw player=1)" -eq 0 ] || fail "computer: player 1's hook moved by itself"
need computer 0 match.result result=player2 > /dev/null

# The one-player hook's events stay as they were: no player field outside this scene.
printf 'wait 2.5\npress target/buDone\nwait 1\ntap 360 1100\nwait 3\nquit\n' > "$work/single.txt"
rm -rf "$DATA"
play single --scene Gameplay --level 1
[ "$(count single hook.throw)" -ge 1 ] || fail "single: no throw"
! grep -q '"ev":"hook\.[a-z]*".*"player"' "$work/single.jsonl" || fail "single: a hook event names a player"

# The record: the mode is what changed.
[ "$(save_value eMode)" = descovery ] || fail "a one-player run saved mode $(save_value eMode)"
rm -rf "$DATA"
SEED=7 play draw
[ "$(save_value eMode)" = pvp ] || fail "the mode saved after a match is $(save_value eMode)"
[ "$(save_value GEM)" = 20 ] || fail "a match changed the gems to $(save_value GEM)"
[ -z "$(save_stars)" ] || fail "a match saved stars: $(save_stars)"
pass
