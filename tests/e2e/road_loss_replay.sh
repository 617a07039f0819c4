#!/usr/bin/env bash
# A lost level and its replay: the time runs out with nothing caught, the game-over popup stops
# the music and records nothing; replay starts the same level afresh with the music back. In the
# replay a pause halts the countdown (a clock used after it shows the time that was really
# played), resume goes on at once, and the level is won. Lost once more and left to the level
# pages, the stars won before are still there.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_loss_replay "$@"

lose_after=$(($(level_time 1) + 3))  # the level's time and the game-over popup's delay
{
  printf 'wait 1.3\npress target/buDone\nwait %s\nscreenshot gameover.png\npress gameover/buReplay\n' "$lose_after"
  printf 'wait 2\npress target/buDone\nwait 5\npress buPause\nwait 0.2\nscreenshot pause.png\n'
  printf 'wait 3\npress pause/buResume\nwait 1\npress buSupport_Time\n'
  taps $((lose_after + 17))
  printf 'wait 2.5\npress win/buContinue\nwait 1.5\npress level_1\nwait 0.3\npress shop/buReady\n'
  printf 'wait 2\npress target/buDone\nwait %s\npress gameover/buContinue\nwait 1.5\nquit\n' "$lose_after"
} > "$work/loss.txt"
play loss --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors loss

# The loss: 1.5 s after the time is up, the popup, the music stopped, the fail sound; no gems.
start=$(need loss 0 level number=1)
lost=$(need loss "$start" status status=gameover)
[ "$(between loss "$start" "$lost" hook.home)" -eq 0 ] || fail "something was caught without a tap"
over=$(need loss "$lost" popup.show popup=gameover)
dt=$(awk -v a="$(field "$(line loss "$lost")" t)" -v b="$(field "$(line loss "$over")" t)" 'BEGIN { print b - a }')
awk -v d="$dt" 'BEGIN { exit !(d >= 1.45 && d <= 1.6) }' || fail "the game-over popup came $dt s after the end"
replay=$(need loss "$over" press button=buReplay)
for want in music.stop sound.stop "sound sound=ui_fail"; do
  # shellcheck disable=SC2086
  [ "$(between loss "$lost" "$replay" $want)" -eq 1 ] || fail "the game-over popup did not make one '$want'"
done
[ "$(between loss "$start" "$replay" gems)" -eq 0 ] || fail "a loss changed the gems"
[ "$(count loss analytics name=GAMEOVER)" -ge 1 ] || fail "the loss was not reported"

# Replay: the music first, then the same level again, the record saved as the level is left.
music=$(need loss "$replay" music.play)
load=$(need loss "$replay" scene.load name=Gameplay)
[ "$music" -lt "$load" ] || fail "replay changed the scene before starting the music"
again=$(need loss "$load" level number=1)
[ "$(between loss "$load" "$again" save)" -ge 1 ] || fail "leaving the lost level did not save"

# Pause and resume: the countdown stands still in between, the music plays on.
go=$(need loss "$again" status status=playing)
pause=$(need loss "$go" press button=buPause)
need loss "$pause" status status=pausing > /dev/null
resume=$(need loss "$pause" press button=buResume)
[ "$(between loss "$pause" "$resume" music.stop)" -eq 0 ] || fail "the pause stopped the music"
[ "$(between loss "$pause" "$resume" status status=playing)" -eq 0 ] || fail "the level went on while paused"
back=$(need loss "$resume" status status=playing)
[ "$(field "$(line loss "$back")" frame)" = "$(field "$(line loss "$resume")" frame)" ] ||
  fail "resume did not set the level playing in the same frame"
clock=$(need loss "$resume" clock)
t() { field "$(line loss "$1")" t; }
left=$(field "$(line loss "$clock")" time_left)
awk -v T="$(level_time 1)" -v l="$left" -v p1="$(t "$go")" -v p2="$(t "$pause")" -v r="$(t "$resume")" -v c="$(t "$clock")" \
  'BEGIN { want = T - (p2 - p1) - (c - r) + 15; d = l - want; exit !(d > -0.1 && d < 0.1) }' ||
  fail "the clock left $left s: the pause did not stop the countdown"

# The replay is won; its stars are the level's; the clock used is gone for good, the bombs stay.
won=$(need loss "$clock" status status=win)
stars=$(stars_of loss "$won")
[ "$stars" -ge 1 ] || fail "the replay was not won with a star"
pages=$(need loss "$won" level.page)
holds loss "$pages" level.page unlocked=[1,2] || fail "the won replay did not unlock level 2"

# Lost again and left to the pages: nothing is taken away.
second=$(need loss "$pages" level number=1)
need loss "$second" status status=gameover > /dev/null
cont=$(need loss "$second" press button=buContinue)
need loss "$cont" scene name=LevelSelection > /dev/null
[ "$(save_stars)" = "$stars" ] || fail "saved stars '$(save_stars)' after a win of $stars and a loss"
[ "$(save_value CLOCK) $(save_value BOMB)" = "2 3" ] ||
  fail "clocks and bombs saved: $(save_value CLOCK) $(save_value BOMB), not 2 and 3"
for shot in gameover pause; do
  [ -s "$work/shots/loss/$shot.png" ] || fail "no screenshot $shot.png"
done
pass
