#!/usr/bin/env bash
# The headless runner on the demo scene: the same seed and script give the same trace byte for
# byte; presses and taps reach the button; bad scripts and unknown buttons stop the run with exit
# status 2 and a message naming the line; --help lists every option.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init runner_demo "$@"

# Runs the demo scene with a fresh data folder at the same path each time (the path shows in the
# trace); its exit status is in $status. Args: name script-file [extra options...]
run_demo() {
  local name="$1" script="$2"
  shift 2
  rm -rf "$work/data" && mkdir -p "$work/data"
  status=0
  "$bin" --headless --scene Demo --seed 3 --data-dir "$work/data" --script "$script" \
    --trace "$work/$name.jsonl" "$@" > "$work/$name.out" 2> "$work/$name.err" || status=$?
}
# near A B: whether A is within 0.02 of B
near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b < 0.02 && b - a < 0.02) }'; }

# --- The same run twice gives the same trace. ---
cat > "$work/play.txt" << 'EOF'
# press by name, then tap the button where it is drawn, then let the ball bounce
wait 0.5
press buCount
wait 0.25
tap 360 1140
wait 3
press Canvas/buCount
dump
quit
EOF
run_demo first "$work/play.txt"
[ "$status" -eq 0 ] || fail "first run exited with $status: $(cat "$work/first.err")"
run_demo second "$work/play.txt"
[ "$status" -eq 0 ] || fail "second run exited with $status"
cmp -s "$work/first.jsonl" "$work/second.jsonl" ||
  fail "two runs with the same seed and script differ: $(diff "$work/first.jsonl" "$work/second.jsonl" | head -20)"

# Every line is JSON (the look-ups parse each one) that starts with the common fields, and
# frames never go back.
[ "$(count first quit)" -eq 1 ] || fail "the trace is not JSON Lines ending in one quit"
awk 'match($0, /^\{"t":[-0-9.e]+,"rt":[-0-9.e]+,"frame":[0-9]+,"ev":"[^"]+"/) == 0 {
       print "line " NR " lacks a common field: " $0; exit 1 }
     { f = $0; sub(/.*"frame":/, "", f); f += 0; if (f < last) { print "line " NR ": frame went back"; exit 1 }
       last = f }' "$work/first.jsonl" > "$work/form.txt" || fail "$(cat "$work/form.txt")"

# The press, the tap and the path press each click once, in order; the ball bounced off a wall.
clicks="$(grep -o '"ev":"demo.click","clicks":[0-9]*' "$work/first.jsonl" | grep -o '[0-9]*$' | tr '\n' ' ')"
[ "$clicks" = "1 2 3 " ] || fail "expected clicks 1 2 3, got '$clicks'"
[ "$(count first press button=buCount)" -ge 1 ] || fail "no press event in the trace"
[ "$(count first demo.bounce)" -ge 1 ] || fail "the ball never reached a wall in 3.7 s"
[ "$(count first dump)" -ge 1 ] || fail "dump wrote nothing"
grep -q '"ev":"dump".*"name":"buCount"' "$work/first.jsonl" || fail "dump lacks the button"
tail -n 1 "$work/first.jsonl" | grep -q '"ev":"quit","status":0' || fail "the last line is not the quit"
# The first click comes half a second in, at 60 frames a second.
[ "$(count first demo.click clicks=1 frame=30)" -eq 1 ] ||
  fail "the first press did not land on frame 30: $(grep demo.click "$work/first.jsonl" | head -1)"

# A different seed still runs (what it changes is the game's to decide).
mkdir -p "$work/seed.data"
"$bin" --headless --scene Demo --seed 4 --data-dir "$work/seed.data" --script "$work/play.txt" \
  --trace "$work/seed.jsonl" 2> /dev/null || fail "seed 4 run failed"

# --- A malformed line stops the run before it starts: exit 2, the line named. ---
printf 'wait 0.1\n# fine so far\npress buCount\ntap 12\nquit\n' > "$work/bad.txt"
run_demo bad "$work/bad.txt"
[ "$status" -eq 2 ] || fail "a bad script line exited with $status, not 2"
grep -q "bad.txt:4:" "$work/bad.err" || fail "the error does not name line 4: $(cat "$work/bad.err")"
if [ -s "$work/bad.jsonl" ] && grep -q demo.click "$work/bad.jsonl"; then
  fail "a script with a bad line still ran its first commands"
fi

printf 'wait 0.1\nfly away\n' > "$work/unknown.txt"
run_demo unknown "$work/unknown.txt"
[ "$status" -eq 2 ] || fail "an unknown command did not exit with 2"
grep -q "unknown.txt:2: unknown command" "$work/unknown.err" ||
  fail "unknown command not named: $(cat "$work/unknown.err")"

# --- A press that finds no button: exit 2, the line and the name in the message. ---
printf 'wait 0.2\npress buCount\npress NoSuchButton\npress buCount\n' > "$work/nobutton.txt"
run_demo nobutton "$work/nobutton.txt"
[ "$status" -eq 2 ] || fail "press NoSuchButton exited with $status, not 2"
grep -q "nobutton.txt:3:.*NoSuchButton" "$work/nobutton.err" ||
  fail "the error does not name line 3 and the button: $(cat "$work/nobutton.err")"
clicks="$(count nobutton demo.click)"
[ "$clicks" -eq 1 ] || fail "commands after the failed press ran ($clicks clicks)"
tail -n 1 "$work/nobutton.jsonl" | grep -q '"ev":"quit","status":2' || fail "the trace does not end with quit status 2"

# --- Expectations: met ones let the run end with 0; a broken one stops it with 2, naming it. ---
printf 'expect demo.click clicks=1 within 1\nexpect-none demo.click clicks=3 until demo.click clicks=2\nwait 0.5\npress buCount\nwait 0.2\npress buCount\nwait 0.2\nquit\n' > "$work/expect.txt"
run_demo expect "$work/expect.txt"
[ "$status" -eq 0 ] || fail "met expectations exited with $status: $(cat "$work/expect.err")"
printf 'wait 0.2\nexpect demo.click clicks=2 within 0.5\npress buCount\nwait 2\npress buCount\nquit\n' > "$work/late.txt"
run_demo late "$work/late.txt"
[ "$status" -eq 2 ] || fail "an unmet expectation exited with $status, not 2"
grep -q "late.txt:2: expect demo.click clicks=2 within 0.5: not seen" "$work/late.err" ||
  fail "the unmet expectation is not named: $(cat "$work/late.err")"
[ "$(count late demo.click)" -eq 1 ] || fail "the run went on past the broken expectation"
tail -n 1 "$work/late.jsonl" | grep -q '"ev":"quit","status":2' || fail "the trace does not end with quit status 2"
printf 'expect-none press until demo.bounce\nwait 0.2\npress buCount\nquit\n' > "$work/none.txt"
run_demo none "$work/none.txt"
[ "$status" -eq 2 ] || fail "a broken expect-none did not exit with 2"
grep -q "none.txt:1: expect-none press until demo.bounce: it came" "$work/none.err" ||
  fail "the broken expect-none is not named: $(cat "$work/none.err")"

# --- Other refusals. ---
status=0
"$bin" --headless --script "$work/does-not-exist.txt" > /dev/null 2> "$work/missing.err" || status=$?
[ "$status" -eq 2 ] || fail "a missing script file did not exit with 2"
status=0
"$bin" --no-such-option > /dev/null 2> "$work/opt.err" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option did not exit with 2"
grep -q "no-such-option" "$work/opt.err" || fail "the unknown option is not named"

# --- --max-seconds ends a run that has no script. ---
mkdir -p "$work/max.data"
"$bin" --headless --scene Demo --seed 3 --data-dir "$work/max.data" --max-seconds 1 \
  --trace "$work/max.jsonl" 2> /dev/null || fail "--max-seconds run failed"
last_rt=$(field "$(tail -n 1 "$work/max.jsonl")" rt)
near "$last_rt" 1.0 || fail "--max-seconds 1 ended at rt $last_rt"

# --- A headless script without quit ends once its last wait is over. ---
printf 'wait 0.5\npress buCount\nwait 1\n' > "$work/noquit.txt"
status=0
timeout 60 "$bin" --headless --scene Demo --seed 3 --data-dir "$work/data" --script "$work/noquit.txt" \
  --trace "$work/noquit.jsonl" 2> /dev/null || status=$?
[ "$status" -eq 0 ] || fail "a script without quit exited with $status"
last_rt=$(field "$(tail -n 1 "$work/noquit.jsonl")" rt)
near "$last_rt" 1.5 || fail "a script ending in 'wait 1' after 0.5 s ended at rt $last_rt, not 1.5"

# --- --help lists every option. ---
"$bin" --help > "$work/help.txt" || fail "--help exited non-zero"
for opt in --headless --seed --fps --data-dir --resources --scene --script --trace --max-seconds \
  --screenshot-dir --help; do
  grep -q -- "$opt" "$work/help.txt" || fail "--help does not list $opt"
done
pass
