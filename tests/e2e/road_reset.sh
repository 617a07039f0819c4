#!/usr/bin/env bash
# A reset of the game from the settings popup, by a player with progress and both sounds off:
# backing out of the question changes nothing; confirming it clears the save file and the
# preferences, hides the popups and starts again from the splash with a new record, which is what
# the next start finds.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_reset "$@"

mkdir -p "$DATA"
sed -e 's|<GEM>20</GEM>|<GEM>777</GEM>|' -e 's|<BOMB>3</BOMB>|<BOMB>9</BOMB>|' \
  -e 's|  <LIST_STAR />|  <LIST_STAR>\n    <int>3</int>\n    <int>2</int>\n    <int>1</int>\n  </LIST_STAR>|' \
  "$fixtures/fresh.xml" | encipher > "$DATA/PlayerData.xml"
printf '{ "Music": "off", "Sound": "off" }\n' > "$DATA/prefs.json"

cat > "$work/reset.txt" <<'SCRIPT'
# Before: the progress is loaded (777 gems on the menu's board), and nothing is saved until the
# reset is confirmed; nothing goes wrong or warns on the whole road.
expect-none log level=error
expect-none log level=warn
expect board gems=777 within 2.5
expect-none save until press button=buDone
wait 2.5
press buSetting
wait 0.3
press setting/buReset
wait 0.3
screenshot question.png
# Backing out of the question changes nothing.
expect-none scene.load until press button=buReset
press note/buBack
wait 0.3
press setting/buReset
wait 0.3
# Confirmed: the settings popup goes with the others, the splash, then the menu with the new
# record's 20 gems, and the pages open only level 1.
expect popup.hide popup=setting all=true within 0.1
expect scene.load name=Slash within 0.1
expect scene name=Menu within 3
expect board gems=20 within 3
press note/buDone
wait 3
screenshot menu.png
press buPlay
wait 0.3
expect level.page unlocked=[1] within 1
press buDiscovery
wait 1
quit
SCRIPT
play reset --resources "$fixtures/no_ads"

# What is left on disk is the new record, and no switch is stored off.
cmp -s <(save_xml) "$fixtures/fresh.xml" || { diff "$fixtures/fresh.xml" <(save_xml) >&2; fail "the save file is not a new record"; }
grep -q '"off"' "$DATA/prefs.json" && fail "a switch is still stored off: $(cat "$DATA/prefs.json")"

# The next start: sound and music on, the new record.
printf 'expect board gems=20 within 2.5\nwait 2.5\nquit\n' > "$work/next.txt"
play next
[ "$(count next mute what=sound on=false)" -eq 1 ] || fail "after the reset the sound starts muted"
[ "$(count next mute what=music on=false)" -eq 1 ] || fail "after the reset the music starts muted"
pass
