#!/usr/bin/env bash
# A lost level and its replay: the time runs out with nothing caught, the game-over popup stops
# the music and records nothing; replay starts the same level afresh with the music back. In the
# replay a pause halts the countdown (a clock used after it shows the time that was really
# played), resume goes on at once, and the level is won. Lost once more and left to the level
# pages, the stars won before are still there.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_loss_replay "$@"

T=$(level_time 1)
lose_after=$((T + 3)) # the level's time and the game-over popup's delay
cat > "$work/loss.txt" <<SCRIPT
# The loss: nothing caught without a tap, the loss reported and its popup shown; no gems change.
expect level number=1 within 0.1
expect-none hook.home until status status=gameover
expect-none gems until press button=buReplay
expect status status=gameover within $((T + 2))
expect analytics name=GAMEOVER within $((T + 2))
expect popup.show popup=gameover within $lose_after
wait 1.3
press target/buDone
wait $lose_after
screenshot gameover.png
# Replay: the music first, then the same level afresh, the record saved as the lost one is left.
expect music.play within 0
expect-none scene.load name=Gameplay until music.play
expect scene.load name=Gameplay within 0
expect-none level until save
expect level number=1 within 1
press gameover/buReplay
wait 2
press target/buDone
wait 5
# Pause and resume: the level stands still in between and the music plays on; resume sets it
# playing in the same frame.
expect status status=pausing within 0
expect-none music.stop until press button=buResume
expect-none status status=playing until press button=buResume
press buPause
wait 0.2
screenshot pause.png
wait 3
expect status status=playing within 0
press pause/buResume
wait 1
press buSupport_Time
# The replay is won, and the level pages it leads to open level 2.
expect status status=win within $((lose_after + 17))
$(taps $((lose_after + 17)))
wait 2.5
expect level.page unlocked=[1,2] within 1.5
press win/buContinue
wait 1.5
press level_1
wait 0.3
expect level number=1 within 1
press shop/buReady
wait 2
# Lost again and left to the pages.
expect status status=gameover within $((T + 2))
press target/buDone
wait $lose_after
expect scene name=LevelSelection within 1.5
press gameover/buContinue
wait 1.5
quit
SCRIPT
play loss --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors loss

# The loss: 1.5 s after the time is up, the popup, which stops the music once and makes the fail
# sound once.
lost=$(need loss 0 status status=gameover)
over=$(need loss "$lost" popup.show popup=gameover)
dt=$(awk -v a="$(field "$(line loss "$lost")" t)" -v b="$(field "$(line loss "$over")" t)" 'BEGIN { print b - a }')
awk -v d="$dt" 'BEGIN { exit !(d >= 1.45 && d <= 1.6) }' || fail "the game-over popup came $dt s after the end"
replay=$(need loss "$over" press button=buReplay)
for want in music.stop sound.stop "sound sound=ui_fail"; do
  # shellcheck disable=SC2086
  [ "$(between loss "$lost" "$replay" $want)" -eq 1 ] || fail "the game-over popup did not make one '$want'"
done

# The clock used after the pause shows the time really played: the pause did not count.
go=$(need loss "$replay" status status=playing)
pause=$(need loss "$go" press button=buPause)
resume=$(need loss "$pause" press button=buResume)
clock=$(need loss "$resume" clock)
t() { field "$(line loss "$1")" t; }
left=$(field "$(line loss "$clock")" time_left)
awk -v T="$T" -v l="$left" -v p1="$(t "$go")" -v p2="$(t "$pause")" -v r="$(t "$resume")" -v c="$(t "$clock")" \
  'BEGIN { want = T - (p2 - p1) - (c - r) + 15; d = l - want; exit !(d > -0.1 && d < 0.1) }' ||
  fail "the clock left $left s: the pause did not stop the countdown"

# The replay's stars are kept through the second loss; the clock used is gone, the bombs stay.
stars=$(stars_of loss 0)
[ "$stars" -ge 1 ] || fail "the replay was not won with a star"
[ "$(save_stars)" = "$stars" ] || fail "saved stars '$(save_stars)' after a win of $stars and a loss"
[ "$(save_value CLOCK) $(save_value BOMB)" = "2 3" ] ||
  fail "clocks and bombs saved: $(save_value CLOCK) $(save_value BOMB), not 2 and 3"
for shot in gameover pause; do
  [ -s "$work/shots/loss/$shot.png" ] || fail "no screenshot $shot.png"
done
pass
