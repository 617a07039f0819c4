#!/usr/bin/env bash
# A player's very first start on a fresh data folder: the new record is written at once (and is
# the one a new player gets), both sound switches are stored on, a music track starts, the splash
# hands over to the menu; a second start loads what the first left and writes nothing until it
# quits.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_first_start "$@"

cat > "$work/first.txt" <<'SCRIPT'
# The splash, a music track within the first frames, then the menu with its coin board showing
# a new player's 20 gems; nothing goes wrong on the way.
expect-none log level=error
expect scene name=Slash within 0.1
expect music.play track~track_ within 0.1
expect scene name=Menu within 2.6
expect board gems=20 within 2.6
wait 3
screenshot menu.png
quit
SCRIPT
play first

# The save file is the first thing written, in the first frame (after the trace's own first
# line, which says how the run started), and holds the new record.
head -n 1 "$work/first.jsonl" | grep -q '"ev":"start"' || fail "the trace does not begin with its start"
sed -n 2p "$work/first.jsonl" | grep -q '"frame":1,"ev":"save"' ||
  fail "the first event is not the save: $(sed -n 2p "$work/first.jsonl")"
[ "$(save_value GEM)" = 20 ] || fail "a new player has $(save_value GEM) gems, not 20"
[ "$(save_value BOMB) $(save_value CLOCK)" = "3 3" ] || fail "a new player has not 3 bombs and 3 clocks"
[ "$(save_value eMode)" = descovery ] || fail "a new player is in mode $(save_value eMode)"
[ "$(save_value bIsFirstTime)" = true ] || fail "a new record is not marked as the first time"
[ -z "$(save_stars)" ] || fail "a new player has stars: $(save_stars)"
for e in iCurrentLevel iCurrentScore LUCKY_LOVER GOLD_WATER DIAMOND_WATER ZIPPER BOOK; do
  [ "$(save_value $e)" = 0 ] || fail "$e of a new record is $(save_value $e)"
done
LC_ALL=C grep -q '[^A-Za-z0-9+/=]' "$DATA/PlayerData.xml" && fail "the save file is not plain Base64"

# The sound switches: applied on, stored on.
[ "$(count first mute what=sound on=false)" -eq 1 ] || fail "the sound switch was not applied once, on"
[ "$(count first mute what=music on=false)" -eq 1 ] || fail "the music switch was not applied once, on"
grep -q '"Sound": *"on"' "$DATA/prefs.json" || fail "prefs do not hold Sound on: $(cat "$DATA/prefs.json")"
grep -q '"Music": *"on"' "$DATA/prefs.json" || fail "prefs do not hold Music on: $(cat "$DATA/prefs.json")"

# The first music is one of the three tracks, and the only one; the menu comes after two seconds.
music=$(need first 0 music.play)
field "$(line first "$music")" track | grep -qx 'track_[123]' || fail "an unknown first track: $(line first "$music")"
[ "$(count first music.play)" -eq 1 ] || fail "more than one track started"
t=$(field "$(line first "$(need first 0 scene name=Menu)")" t)
awk -v t="$t" 'BEGIN { exit !(t >= 1.9) }' || fail "the menu opened at $t s"
[ -s "$work/shots/first/menu.png" ] || fail "no screenshot of the menu"
[ "$(count first save)" -eq 2 ] || fail "the first run saved $(count first save) times, not at start and at quit"

# A second start loads the file: no save before it quits, and the record is unchanged.
before=$(cat "$DATA/PlayerData.xml")
printf 'expect-none log level=error\nwait 3\nquit\n' > "$work/second.txt"
play second
[ "$(count second save)" -eq 1 ] || fail "the second start wrote the save file $(count second save) times"
tail -n 2 "$work/second.jsonl" | head -n 1 | grep -q '"ev":"save"' || fail "the second run did not save as it quit"
[ "$(cat "$DATA/PlayerData.xml")" = "$before" ] || fail "the second run changed the record"
[ "$(count second log text~'moved aside')" -eq 0 ] || fail "the first run's file was taken for unreadable"
pass
