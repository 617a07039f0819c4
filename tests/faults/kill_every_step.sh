#!/usr/bin/env bash
# The game stopped dead (SIGKILL) before and after every write, fsync and rename it makes in its
# data folder, during three runs: buying a gem pack, winning a level, and watching a video for
# free gems. After each kill the game is started again on that folder and quits; then the save
# file must decode, and what was paid or won must be there exactly once:
#   purchase  the pack's gems are there once if the ledger has its "purchased" line (it is then
#             also answered "complete"), and not at all if it has not
#   win       the stars and the gift are there once the win's save is on disk, else neither
#   reward    the free gems are there once the watched video's reward was kept, else none
# and no temporary file is left behind. The win run also writes the records beside the save (and
# the level's best replay before them): after every kill, records.json is either not there yet
# or whole, with the level's best score and the throws counted exactly once, and the replay it
# names is there.
#
# Usage: kill_every_step.sh <tarnwick-binary> <tests-dir> <kill_at-library>
set -euo pipefail
bin="$1"
tests="$2"
lib="$3"
source "$tests/fixtures/e2e/lib.sh"
E2E_NAME=kill_every_step
resources="$tests/../resources"
fixtures="$tests/fixtures/e2e"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
FPS=30
# A sanitizer build wants its runtime loaded before anything preloaded.
asan=$(ldd "$bin" | awk '/libasan/ { print $3 }')
preload="${asan:+$asan:}$lib"

# The three runs: options and script.
opts_purchase=(--scene Menu)
script_purchase='wait 0.5\npress buShop\nwait 0.3\npress iap/pack_1/buBuy\nwait 0.3\npress buConfirm\nwait 0.5\nquit\n'
opts_win=(--resources "$tests/fixtures/gameplay" --scene Gameplay --level 1)
script_win="wait 1.2\npress target/buDone\nwait 0.6\n$(for _ in $(seq 1 44); do printf 'tap 360 1200\\nwait 0.5\\n'; done)quit\n"
opts_reward=()
script_reward='wait 3\npress buWatchAds\nwait 6.5\npress buCloseAd\nwait 0.8\npress note/buDone\nwait 0.3\nquit\n'

# game RUN DIR TRACE [env…]: one run of the game on the data folder DIR.
game() {
  local run="$1" dir="$2" trace="$3"
  shift 3
  local -n opts="opts_$run" text="script_$run"
  printf "$text" > "$trace.txt"
  env LD_PRELOAD="$preload" "$@" "$bin" --headless --seed 7 --fps "$FPS" --data-dir "$dir" --trace "$trace" \
    --script "$trace.txt" "${opts[@]}" > "$trace.log" 2>&1
}

# A data folder as a player has it before each run: a record saved once, no ledger.
mkdir -p "$work/seed"
printf 'wait 0.1\nquit\n' > "$work/first.txt"
"$bin" --headless --data-dir "$work/seed" --script "$work/first.txt" > /dev/null 2>&1
[ -f "$work/seed/PlayerData.xml" ] || fail "no first save to start from"
pack=$(sed -n '/"pack_1"/,/}/s/.*"iValueGemToAdd": *\([0-9]*\).*/\1/p' "$resources/iap_packs.json")
free=50

# records_of DIR: "THROWS:BEST" from DIR/records.json (level 1's best score), "none" without the
# file, "broken" for one that does not read whole or names a replay that is not there.
records_of() {
  python3 - "$1" <<'PY'
import json, os, sys
path = os.path.join(sys.argv[1], "records.json")
if not os.path.exists(path):
    print("none"); sys.exit()
try:
    r = json.load(open(path))
    level = r["levels"]["1"]
    ok = not level["replay"] or os.path.exists(os.path.join(sys.argv[1], level["replay"]))
    print(f'{r["totals"]["throws"]}:{level["best_score"]}' if ok else "broken")
except Exception:
    print("broken")
PY
}

# The nth step (from 1) that renames over the save file, in a step log.
save_rename() { awk -v n="$2" '$2 == "rename" && $3 ~ /PlayerData\.xml$/ && ++c == n { print $1; exit }' "$1"; }

total=0
for run in purchase win reward; do
  rm -rf "$work/dry" && cp -r "$work/seed" "$work/dry"
  game "$run" "$work/dry" "$work/$run.dry.jsonl" FAULT_DIR="$work/dry" FAULT_LOG="$work/$run.steps" ||
    fail "$run: the run without a kill failed: $(tail -n 3 "$work/$run.dry.jsonl.log")"
  steps=$(wc -l < "$work/$run.steps")
  [ "$steps" -ge 8 ] || fail "$run: only $steps steps were seen"
  # Which save makes the win or the reward durable: the first save after it, as a step.
  mark=""
  case "$run" in
    win) mark=win.result ;;
    reward) mark=reward.queue ;;
  esac
  durable=0
  if [ -n "$mark" ]; then
    # Saved the moment it happens (in the same frame, the save's event just before or after it),
    # not at some later save: a kill while the win popup or the reward note shows must not lose it.
    at=$(grep -m1 "\"ev\":\"$mark\"" "$work/$run.dry.jsonl" | sed 's/.*"frame":\([0-9]*\).*/\1/')
    [ -n "$at" ] || fail "$run: no $mark"
    # The first save in that frame, counted among all saves.
    nth=$(awk -v at="$at" 'index($0, "\"ev\":\"save\"") { s++; f = $0; sub(/.*"frame":/, "", f); sub(/,.*/, "", f)
      if (f + 0 >= at + 0) { print s " " f; exit } }' "$work/$run.dry.jsonl")
    [ "${nth#* }" = "$at" ] || fail "$run: $mark (frame $at) is not saved at once (first save after: ${nth:-none})"
    nth=${nth% *}
    durable=$(save_rename "$work/$run.steps" "$nth")
    [ -n "$durable" ] || fail "$run: no save after $mark"
  fi
  DATA="$work/dry"
  won_stars=$(save_stars)
  won_gems=$(save_value GEM)
  won_records=$(records_of "$work/dry")
  [ "$run" != win ] || [ "$won_records" != none ] || fail "win: the run wrote no records"
  printf '%s %s %s %s %s %s\n' "$run" "$steps" "$durable" "$won_stars" "$won_gems" "$won_records" \
    >> "$work/runs"
  total=$((total + 2 * steps))
done

# One kill and its restart, checked. Runs as a job of its own (see the end of the file).
one_kill() {
  local run="$1" k="$2" when="$3" steps="$4" durable="$5" won_stars="$6" won_gems="$7"
  local won_records="$8"
  local dir="$work/k.$run.$k.$when"
  rm -rf "$dir" && mkdir -p "$dir" && cp -r "$work/seed" "$dir/data"
  local status=0
  game "$run" "$dir/data" "$dir/kill.jsonl" FAULT_DIR="$dir/data" FAULT_AT="$k" FAULT_WHEN="$when" \
    2> /dev/null || status=$?
  [ "$status" -eq 137 ] || { echo "$run $k $when: not killed (status $status)"; return 1; }
  printf 'wait 1.5\nquit\n' > "$dir/again.txt"
  "$bin" --headless --seed 7 --fps "$FPS" --data-dir "$dir/data" --script "$dir/again.txt" \
    --trace "$dir/again.jsonl" "${opts_purchase[@]}" > /dev/null 2>&1 ||
    { echo "$run $k $when: the restart failed"; return 1; }
  DATA="$dir/data"
  local xml gems stars done_steps
  xml=$(save_xml 2> /dev/null) || { echo "$run $k $when: the save does not decode"; return 1; }
  gems=$(sed -n 's|.*<GEM>\([^<]*\)</GEM>.*|\1|p' <<< "$xml")
  stars=$(sed -n 's|.*<int>\([^<]*\)</int>.*|\1|p' <<< "$xml" | tr '\n' ' ' | sed 's/ $//')
  done_steps=$k
  [ "$when" = before ] && done_steps=$((k - 1))
  ls "$DATA" | grep -q '\.tmp[0-9]' && { echo "$run $k $when: a temporary file is left"; return 1; }
  case "$run" in
    purchase)
      local bought
      bought=$(grep -c '"state":"purchased"' "$DATA/purchases.jsonl" 2> /dev/null || true)
      if [ "${bought:-0}" -ge 1 ]; then
        [ "$gems" = $((20 + pack)) ] || { echo "$run $k $when: paid, but $gems gems"; return 1; }
        grep -q '"state":"complete"' "$DATA/purchases.jsonl" ||
          { echo "$run $k $when: never answered complete"; return 1; }
      else
        [ "$gems" = 20 ] || { echo "$run $k $when: not paid, but $gems gems"; return 1; }
      fi
      ;;
    win)
      local records
      records=$(records_of "$DATA")
      [ "$records" = none ] || [ "$records" = "$won_records" ] ||
        { echo "$run $k $when: records '$records', not none or '$won_records'"; return 1; }
      if [ "$done_steps" -ge "$durable" ]; then
        [ "$stars" = "$won_stars" ] && [ "$gems" = "$won_gems" ] ||
          { echo "$run $k $when: won, but stars '$stars' and $gems gems"; return 1; }
      else
        [ -z "$stars" ] && [ "$gems" = 20 ] ||
          { echo "$run $k $when: not yet won, but stars '$stars' and $gems gems"; return 1; }
      fi
      ;;
    reward)
      grep -q LIST_PENDING_REWARD <<< "$xml" && { echo "$run $k $when: a reward still waits"; return 1; }
      if [ "$done_steps" -ge "$durable" ]; then
        [ "$gems" = $((20 + free)) ] || { echo "$run $k $when: watched, but $gems gems"; return 1; }
      else
        [ "$gems" = 20 ] || { echo "$run $k $when: not yet kept, but $gems gems"; return 1; }
      fi
      ;;
  esac
  rm -rf "$dir"
  echo ok
}

# Every kill, four at a time.
n=0
while read -r run steps durable won_stars won_gems won_records; do
  for k in $(seq 1 "$steps"); do
    for when in before after; do
      n=$((n + 1))
      one_kill "$run" "$k" "$when" "$steps" "$durable" "$won_stars" "$won_gems" "$won_records" \
        > "$work/out.$n" 2>&1 &
      while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n || true; done
    done
  done
done < "$work/runs"
wait || true
bad=$(cat "$work"/out.* | grep -vc '^ok$' || true)
kills=$(ls "$work"/out.* | wc -l)
if [ "$bad" -ne 0 ]; then
  cat "$work"/out.* | grep -v '^ok$' | head -20 >&2
  fail "$bad of $kills kills lost or doubled something"
fi
while read -r run steps durable _; do
  echo "kill_every_step: $run: $steps steps, $((2 * steps)) kills, all kept exactly once"
done < "$work/runs"
echo "kill_every_step: $kills kills in all: ok"
