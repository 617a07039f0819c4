#!/usr/bin/env bash
# The same level and the same inputs at 30, 60 and 144 presented frames a second make the same
# game: the game steps 1/60 s whatever the frame rate. Fixture level 3 with a clock, a throw into
# the TNT chain, a bomb at the hook coming home, a pause whose resume shows a full-screen ad,
# more throws and the countdown's end.
# The catches, blasts and score in the trace, step for step, and the recorded replays agree; the
# replay recorded at 144 frames verifies.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init frame_rate_same_game "$@"
overlay="$tests/fixtures/gameplay"

{
  printf 'wait 1.1\npress buDone\nwait 0.5\npress buSupport_Time\ntap-world 0 -2\nwait 0.7\n'
  # Resuming asks for a full-screen ad: it is closed after its countdown.
  printf 'press buSupport_Bomb\nwait 1.8\npress buPause\nwait 0.5\npress buResume\nwait 5\n'
  printf 'press buCloseAd\nwait 0.5\n'
  for _ in $(seq 1 12); do printf 'wait 1.7\ntap-world 0 -2\n'; done
  printf 'wait 60\n'
} > "$work/level.txt"

for fps in 30 60 144; do
  "$bin" --headless --quiet --seed 5 --fps "$fps" --resources "$overlay" --scene Gameplay \
    --level 3 --data-dir "$work/data$fps" --record "$work/rec$fps" --script "$work/level.txt" \
    --trace "$work/run$fps.jsonl"
done

# What the game did, with the step it did it on (rt and frame count steps, so they must agree).
game() {
  grep -E '"ev":"(hook\.(throw|grab|home)|tnt|bomb\.(throw|hit)|clock|status|bus)"' \
    "$work/run$1.jsonl"
}
[ "$(game 60 | grep -c hook.grab)" -ge 2 ] || fail "the level made too few catches to compare"
[ "$(game 60 | grep -c '"tnt"')" -ge 2 ] || fail "the TNT chain did not go off"
grep -q '"status":"gameover"\|"status":"win"' <(game 60) || fail "the level did not end"
for fps in 30 144; do
  diff <(game 60) <(game "$fps") > "$work/diff$fps" ||
    fail "at $fps frames a second the game went otherwise: $(head -5 "$work/diff$fps")"
  diff "$work"/rec60/*.replay "$work/rec$fps"/*.replay > /dev/null ||
    fail "the replay recorded at $fps frames a second differs from the one at 60"
done
out=$("$bin" --replay "$work"/rec144/*.replay --verify --resources "$overlay") ||
  fail "the replay recorded at 144 frames a second does not verify: $out"
pass
