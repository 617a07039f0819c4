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
wait 2.5
press buSetting
wait 0.3
press setting/buReset
wait 0.3
screenshot question.png
press note/buBack
wait 0.3
press setting/buReset
wait 0.3
press note/buDone
wait 3
screenshot menu.png
press buPlay
wait 0.3
press buDiscovery
wait 1
quit
SCRIPT
play reset --resources "$fixtures/no_ads"
no_errors reset

# Before: the progress is loaded (777 gems on the menu's board, four levels open).
need reset 0 board gems=777 > /dev/null
back=$(need reset 0 press button=buBack)
again=$(need reset "$back" press button=buReset)
[ "$(between reset "$back" "$again" scene.load)" -eq 0 ] || fail "backing out of the reset changed the scene"
[ "$(between reset 0 "$again" save)" -eq 0 ] || fail "the save file was written before the reset"

# Confirmed: popups hidden, the splash, then the menu with the new record's 20 gems.
done_=$(need reset "$again" press button=buDone)
slash=$(need reset "$done_" scene.load name=Slash)
[ "$(between reset "$done_" "$slash" popup.hide popup=setting all=true)" -eq 1 ] ||
  fail "the reset did not hide the settings popup"
menu=$(need reset "$slash" scene name=Menu)
need reset "$slash" board gems=20 > /dev/null
page=$(need reset "$menu" level.page)
holds reset "$page" level.page unlocked=[1] || fail "after the reset the pages unlock: $(line reset "$page")"
[ "$(count reset log level=warn)" -eq 0 ] || fail "the reset logged warnings: $(grep '"level":"warn"' "$work/reset.jsonl" | head -2)"

# What is left on disk is the new record, and no switch is stored off.
cmp -s <(save_xml) "$fixtures/fresh.xml" || { diff "$fixtures/fresh.xml" <(save_xml) >&2; fail "the save file is not a new record"; }
grep -q '"off"' "$DATA/prefs.json" && fail "a switch is still stored off: $(cat "$DATA/prefs.json")"

# The next start: sound and music on, the new record.
printf 'wait 2.5\nquit\n' > "$work/next.txt"
play next
[ "$(count next mute what=sound on=false)" -eq 1 ] || fail "after the reset the sound starts muted"
[ "$(count next mute what=music on=false)" -eq 1 ] || fail "after the reset the music starts muted"
need next 0 board gems=20 > /dev/null
pass
