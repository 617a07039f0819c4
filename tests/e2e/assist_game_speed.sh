#!/usr/bin/env bash
# The game-speed assist in the real binary, on level 6 (a 60 s level):
# - at 70 % the level lasts about 86 s of real time (85 %: about 71 s) and runs the same number of
#   1/60 s steps, to the same game time, as at 100 %: only the pace changes;
# - real time stays real: at 70 % a full-screen ad asked for 60 real seconds after the last one
#   comes, though the level has run only about 44 s of its time, and one asked for 50 real
#   seconds after does not;
# - the replay recorded at 70 % verifies, and verifies the same with its pace left out of the
#   header or changed: the steps do not depend on it.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init assist_game_speed "$@"

speed_data() {  # speed_data PERCENT: a fresh data folder with that game speed chosen
  DATA="$work/data$1"
  mkdir -p "$DATA"
  printf '{"game_speed": "%s"}\n' "$1" > "$DATA/prefs.json"
}

# Real seconds, steps and game seconds from the level's start of play to its end.
span() {
  python3 - "$work/$1.jsonl" <<'PY'
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
start = next(e for e in ev if e["ev"] == "status" and e["status"] == "playing")
end = next(e for e in ev if e["ev"] == "status" and e["status"] == "gameover")
print(f'{end["rt"] - start["rt"]:.2f} {end["frame"] - start["frame"]} {end["t"] - start["t"]:.2f}')
PY
}

printf 'wait 1.8\npress buDone\nwait 100\n' > "$work/level.txt"
for percent in 100 85 70; do
  speed_data "$percent"
  cp "$work/level.txt" "$work/level$percent.txt"
  play "level$percent" --scene Gameplay --level 6
done
# The figures below are for a level of 60 s: a new layout of level 6 with another clock asks for
# another level here, not other figures.
need level100 0 level number=6 time=60 > /dev/null
read -r real100 steps100 game100 <<< "$(span level100)"
for want in "100 60.0" "85 70.6" "70 85.7"; do
  read -r percent seconds <<< "$want"
  read -r real steps game <<< "$(span "level$percent")"
  python3 -c "import sys; sys.exit(abs($real - $seconds) > 0.2)" ||
    fail "at $percent % the 60 s level lasted $real real seconds, not about $seconds"
  [ "$steps" = "$steps100" ] && [ "$game" = "$game100" ] ||
    fail "at $percent % the level ran $steps steps to $game s of game time, at 100 % $steps100 to $game100"
done

# The first ad closes the gate; the asks after it are timed in real seconds from its close.
speed_data 70
# ask EXPECTATION: a pause and its resume, which asks for a full-screen ad; whether one comes.
ask() { printf 'press buPause\nwait 0.3\n%s\npress buResume\n' "$1"; }
{
  printf 'wait 1.8\npress buDone\nwait 1\n'
  ask 'expect ad.show kind=interstitial within 0.2'
  printf 'wait 5.5\npress buCloseAd\nwait 50\n'
  ask 'expect-none ad.show kind=interstitial until press button=buPause'
  printf 'wait 10\n'
  ask 'expect ad.show kind=interstitial within 0.2'
  printf 'wait 5.5\npress buCloseAd\nwait 100\n'
} > "$work/ads.txt"
play ads --scene Gameplay --level 6 --record "$work/rec"
replay=("$work"/rec/*.replay)
head -1 "${replay[0]}" | grep -q ' speed=0.7 ' || fail "the replay does not record its pace"
for header in 's/ speed=0.7 / speed=0.7 /' 's/ speed=0.7 / /' 's/ speed=0.7 / speed=0.85 /'; do
  sed "1$header" "${replay[0]}" > "$work/paced.replay"
  out=$("$bin" --replay "$work/paced.replay" --verify 2>&1) ||
    fail "the 70 % replay with its header edited ($header) does not verify: $out"
done
pass
