#!/usr/bin/env bash
# A data folder that cannot be written (a read-only mount, or no write permission): the game
# reads the progress and the switches that are there, plays as usual, and says exactly once that
# progress cannot be saved, instead of failing at every save. The files are left as they were.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_readonly_data "$@"

seed_progress
printf '{ "Music": "off", "Sound": "on" }\n' > "$DATA/prefs.json"
(cd "$DATA" && stat -c "%n %Y %s" . ./* && md5sum ./*) > "$work/before.txt"

# Read-only as the system makes it: a read-only bind mount in a mount namespace of the game's
# own (file permissions would not do: root writes through them, and the game makes its folder
# the player's own again at start-up).
unshare -rm true 2> /dev/null || fail "cannot make a mount namespace (unshare -rm) to test with"
cat > "$work/ro_run.sh" <<RUN
#!/usr/bin/env bash
set -e
mount --bind "$DATA" "$DATA"
mount -o remount,bind,ro "$DATA" "$DATA"
exec "\$@"
RUN
chmod +x "$work/ro_run.sh"
WRAP="unshare -rm $work/ro_run.sh"

{
  printf 'wait 2.5\npress buSetting\nwait 0.3\npress setting/buSound\nwait 0.2\npress setting/buBack\n'
  printf 'wait 0.3\npress buShop\nwait 0.3\npress iap/pack_1/buBuy\nwait 0.3\npress note/buDone\n'
  printf 'wait 0.3\npress iap/buBack\nwait 0.3\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\n'
  printf 'press level_3\nwait 0.3\npress shop/bomb/buBuy\nwait 0.2\npress shop/buReady\nwait 2\n'
  printf 'press target/buDone\n'
  taps 10 0.5
  printf 'press buPause\nwait 0.2\npress pause/buMenu\nwait 1.5\nquit\n'
} > "$work/ro.txt"
WRAP=$WRAP play ro --resources "$fixtures/no_ads"

# Said once, at start-up, and nothing else complains.
[ "$(count ro log level=error)" -eq 1 ] || fail "not exactly one error: $(grep '"level":"error"' "$work/ro.jsonl" | head -3)"
logged ro error "cannot be written: the game plays, but progress and settings are not saved this run"
[ "$(first ro 0 log level=error)" -lt "$(first ro 0 scene)" ] || fail "the read-only folder was not said at start-up"
[ "$(count ro log level=warn)" -eq 0 ] || fail "warnings: $(grep '"level":"warn"' "$work/ro.jsonl" | head -3)"
[ "$(count ro save)" -eq 0 ] || fail "a save was reported as done"

# What was there was read: the music stored off, the 321 gems and the two levels won.
[ "$(count ro mute what=music on=true)" -eq 1 ] || fail "the stored music switch was not applied"
need ro 0 board gems=321 > /dev/null
page=$(need ro 0 level.page)
holds ro "$page" level.page unlocked=[1,2,3] || fail "the stored progress was not read: $(line ro "$page")"
# And the game played on: switches, a pack offered, a level started and left.
need ro 0 mute what=sound on=true > /dev/null
# Gems that could not be kept are not sold: the purchase is refused, and a note says why.
refused=$(need ro 0 purchase result=refused)
need ro "$refused" popup.show popup=note > /dev/null
[ "$(count ro purchase result=completed)" -eq 0 ] || fail "a purchase completed that could not be kept"
need ro 0 level number=3 > /dev/null
need ro 0 hook.throw > /dev/null
need ro "$(need ro 0 press button=buMenu)" scene name=Menu > /dev/null

# The folder is as it was.
(cd "$DATA" && stat -c "%n %Y %s" . ./* && md5sum ./*) > "$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || { diff "$work/before.txt" "$work/after.txt" >&2; fail "the data folder changed"; }
kept_progress ro
pass
