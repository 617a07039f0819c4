#!/usr/bin/env bash
# The data folder on a small file system that other programs have filled, in two runs that each
# win a level, watch a video for free gems and try to buy a gem pack:
#   reserve  the room the game kept for its save (a reserve file from the run before) takes the
#            win's save; everything is saved although the game quits with the disk still full,
#            and after space is freed a restart finds the win, the gift, the reward and the pack
#            exactly once
#   told     no room was kept: the start says the folder cannot take a save, the note says so in
#            the game, the win popup says its result is not saved yet, no gem pack is sold, and
#            quitting asks first; space is freed while the question shows, "try again" saves and
#            quits, and a restart finds the win, the gift and the reward exactly once
# Mounting needs root: elsewhere the test is skipped (status 77), and what it mounts it unmounts.
#
# Usage: full_disk.sh <tarnwick-binary> <tests-dir>
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init full_disk "$@"
disk="$work/disk"
mkdir -p "$disk"
if ! mount -t tmpfs -o size=512k tmpfs "$disk" 2> /dev/null; then
  echo "full_disk: skipped: a small file system cannot be mounted here (it needs root)"
  exit 77
fi
game=""
# A game still running (a check failed while it waited for its script) is stopped first, or the
# file system would be busy.
leave() {
  [ -z "$game" ] || { kill "$game" 2> /dev/null || true; wait "$game" 2> /dev/null || true; }
  umount "$disk"
  e2e_cleanup
}
trap leave EXIT
DATA="$disk/data"
pack=$(sed -n '/"pack_1"/,/}/s/.*"iValueGemToAdd": *\([0-9]*\).*/\1/p' "$resources/iap_packs.json")
free=50

fill_disk() { dd if=/dev/zero of="$disk/fill" bs=4k > /dev/null 2>&1 || true; }
free_disk() { rm -f "$disk/fill"; }

# The road of both runs, up to the quit: a won level, the free-gem video claimed, a pack asked for.
# road NOTE_AT_START REWARD_NOTE: with "told", the note at the start is looked at and closed;
# REWARD_NOTE is what the script does when the reward's note is due.
road() {
  if [ "$1" = told ]; then
    printf 'wait 0.5\nscreenshot start.png\npress note/buBack\nwait 0.7\n'
  else
    printf 'wait 1.2\n'
  fi
  printf 'press target/buDone\nwait 0.6\n'
  for _ in $(seq 1 44); do printf 'tap 360 1200\nwait 0.5\n'; done
  printf 'screenshot win.png\npress win/buMenu\nwait 3.5\npress buCloseAd\nwait 1\npress buWatchAds\nwait 6.5\npress buCloseAd\n'
  printf 'wait 0.8\n%b' "$2"
  printf 'press note/buDone\nwait 0.5\npress buShop\nwait 0.3\npress iap/pack_1/buBuy\nwait 0.3\n'
}
options=(--headless --seed 7 --fps 30 --data-dir "$DATA" --resources "$tests/fixtures/gameplay"
  --scene Gameplay --level 1)

# A player's folder: one save, and the room kept for the next.
mkdir -p "$DATA"
printf 'wait 0.1\nquit\n' > "$work/first.txt"
"$bin" --headless --data-dir "$DATA" --script "$work/first.txt" > /dev/null 2>&1 || fail "no first save"
[ "$(stat -c %s "$DATA/.reserve")" -ge 65536 ] || fail "no room was kept for the save"
cp -r "$DATA" "$work/seed"

# --- reserve: the disk is full from the start, and still full when the game quits.
fill_disk
{
  road reserve ''
  printf 'press buConfirm\nwait 0.5\npress iap/buBack\nwait 0.3\nquit\n'
} > "$work/reserve.txt"
status=0
"$bin" "${options[@]}" --script "$work/reserve.txt" --trace "$work/reserve.jsonl" \
  > "$work/reserve.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "reserve: exited with $status: $(tail -n 3 "$work/reserve.log")"
[ "$(count reserve save reserve_used=true)" -eq 1 ] || fail "reserve: the kept room was not used once"
[ "$(count reserve save.failed)" -eq 0 ] || fail "reserve: a save failed although room was kept"
need reserve 0 win.result recorded=true > /dev/null
need reserve 0 purchase result=completed > /dev/null
gift=$(field "$(line reserve "$(need reserve 0 win.result)")" gift)
stars=$(stars_of reserve 0)
free_disk
printf 'wait 0.2\nquit\n' > "$work/again.txt"
"$bin" --headless --data-dir "$DATA" --script "$work/again.txt" > /dev/null 2>&1 || fail "reserve: no restart"
[ "$(save_stars)" = "$stars" ] || fail "reserve: the stars are '$(save_stars)', not $stars"
[ "$(save_value GEM)" = $((20 + gift + free + pack)) ] ||
  fail "reserve: $(save_value GEM) gems, not 20 + $gift + $free + $pack"
[ "$(stat -c %s "$DATA/.reserve")" -ge 65536 ] || fail "reserve: the room is not kept again"

# --- told: no room kept, the disk full from the start; freed while the quit question shows.
rm -rf "$DATA" && cp -r "$work/seed" "$DATA" && rm "$DATA/.reserve"
fill_disk
mkfifo "$work/live"
"$bin" "${options[@]}" --script - --trace "$work/told.jsonl" --screenshot-dir "$work/shots" \
  < "$work/live" > "$work/told.log" 2>&1 &
game=$!
exec 3> "$work/live"
{
  road told ''
  printf 'screenshot no_pack.png\npress note/buBack\nwait 0.3\npress iap/buBack\nwait 0.3\n'
  printf 'quit\nwait 0.1\nscreenshot quit.png\n'
} >&3
# waits until the trace of the told run shows EV (with the patterns), for at most a minute
await() {
  for _ in $(seq 1 600); do
    [ -f "$work/told.jsonl" ] && [ "$(count told "$@")" -ge 1 ] && return 0
    kill -0 "$game" 2> /dev/null || fail "told: the game ended early: $(tail -n 3 "$work/told.log")"
    sleep 0.1
  done
  fail "told: no '$*' in the trace"
}
await screenshot file~quit.png
free_disk
printf 'press note/buDone\nwait 0.5\n' >&3
exec 3>&-
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "told: exited with $status after the space came back: $(tail -n 3 "$work/told.log")"
logged told error "cannot take a save of"
[ "$(count told note id=not_saved text~"Your progress could not be saved: the disk is full.")" -eq 1 ] ||
  fail "told: the failing saves were not told once"
need told 0 win.result recorded=false pending=true > /dev/null
need told 0 purchase result=refused > /dev/null
held=$(need told 0 quit.held reason="the disk is full")
need told "$held" note id=unsaved_quit > /dev/null
need told "$held" save > /dev/null
gift=$(field "$(line told "$(need told 0 win.result)")" gift)
stars=$(stars_of told 0)
for shot in start win no_pack quit; do
  [ -s "$work/shots/$shot.png" ] || fail "told: no screenshot $shot.png"
done
"$bin" --headless --data-dir "$DATA" --script "$work/again.txt" > /dev/null 2>&1 || fail "told: no restart"
[ "$(save_stars)" = "$stars" ] || fail "told: the stars are '$(save_stars)', not $stars"
[ "$(save_value GEM)" = $((20 + gift + free)) ] ||
  fail "told: $(save_value GEM) gems, not 20 + $gift + $free"
! grep -q '"state":"purchased"' "$DATA/purchases.jsonl" 2> /dev/null || fail "told: a pack was sold"
pass
