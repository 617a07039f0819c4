#!/usr/bin/env bash
# The recorded replays in tests/replays (a win, a loss, a TNT chain, a bomb, a two-player match)
# still play to the same state at every check: a change to how the game plays shows here as a
# desync at the exact step. Then what a verification says for a replay edited by one input, a
# broken file, another format version and other content. (tests/replays/record.sh records them
# again when a change is meant to alter the game.)
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init replays_verify "$@"
replays="$tests/replays"
overlay="$tests/fixtures/gameplay"

verify() {  # verify FILE [options…]: prints the game's output, returns its exit status
  local file="$1"
  shift
  "$bin" --replay "$file" --verify --resources "$overlay" "$@" 2>&1
}

for name in win loss tnt bomb match; do
  out=$(verify "$replays/$name.replay") || fail "$name.replay: $out"
  [[ "$out" == "the replay agrees: "* ]] || fail "$name.replay agreed without saying so: $out"
done

# One input taken out: the first throw's press. The desync is found where the game first acts
# on it (the check written after that step), not at a later round check.
step=$(awk '$2 == "down" { print $1; exit }' "$replays/win.replay")
awk -v s="$step" '!($1 == s && $2 == "down")' "$replays/win.replay" > "$work/edited.replay"
set +e
out=$(verify "$work/edited.replay")
status=$?
set -e
[ "$status" -eq 1 ] || fail "an edited replay exited $status, not 1: $out"
at=$(sed -n 's/^desync at step \([0-9]*\):.*/\1/p' <<<"$out")
[ -n "$at" ] && [ "$at" -ge "$step" ] && [ "$at" -le $((step + 2)) ] ||
  fail "the desync of an input taken out at step $step was reported as: $out"
grep -q "hooks: " <<<"$out" || fail "the desync does not name the field that differs: $out"

# A moved tap: the same, one step later.
awk -v s="$step" '$1 == s && $2 == "down" { $1 = s + 1; moved = $0; next }
  moved != "" && $1 > s { print moved; moved = "" } { print }' "$replays/win.replay" \
  > "$work/moved.replay"
out=$(verify "$work/moved.replay") && fail "a moved tap agreed: $out"
grep -q "^desync at step $((step + 1)):" <<<"$out" || fail "a tap moved to step $((step + 1)): $out"

# Files that cannot be played: exit 2 and a line saying why, and nothing is played.
refused() {  # refused WHAT EXPECTED-TEXT FILE [options…]
  local what="$1" text="$2"
  shift 2
  set +e
  out=$(verify "$@")
  local status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$what exited $status, not 2: $out"
  grep -qF "$text" <<<"$out" || fail "$what did not say '$text': $out"
}
head -c 300 "$replays/win.replay" > "$work/cut.replay"
refused "a replay cut short" "has no end line" "$work/cut.replay"
sed '1s/^tarnwick-replay 1 /tarnwick-replay 2 /' "$replays/win.replay" > "$work/v2.replay"
refused "a later format" "made in replay format 2; this game reads format 1" "$work/v2.replay"
set +e
out=$("$bin" --replay "$replays/win.replay" --verify 2>&1)  # without the fixtures' levels
status=$?
set -e
[ "$status" -eq 2 ] && grep -q "made with other levels or rules" <<<"$out" ||
  fail "a replay of other content was not refused ($status): $out"
printf 'not a replay\n' > "$work/junk.replay"
refused "a file that is no replay" "not a Tarnwick replay" "$work/junk.replay"
refused "a missing file" "there is no replay file" "$work/none.replay"
pass
