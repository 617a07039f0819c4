#!/usr/bin/env bash
# A level made in the editor from nothing, by mouse and keys: the menu's EDITOR, gold picked from
# the palette and placed in a fan across the swing, a rock placed, boxed with another and moved,
# deleted and brought back by undo, the clock raised, everything undone and redone. The save
# stops while a check blocks it (a rock on the claw), goes through once it is mended, and the
# level plays from the editor, is won, and the editor comes back as it was; the computer player's
# check of the level reports its rates (headless, the editor waits for it, so runs repeat). On the level pages the
# fourth page, My levels, shows it with its stars, while the game's own progress is untouched.
# The level copied as one line, pasted into the editor on a fresh data folder, gives the same
# level file byte for byte; a broken line pasted is refused with a clear line, and a level file
# of unknown kinds is not opened.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init editor_make_share "$@"

# The fan: five nuggets 2.8 units from the hook's rest point, 25 degrees apart.
fan() {
  for a in -50 -25 0 25 50; do
    python3 -c "import math; a = math.radians($a)
print('tap-world %.2f %.2f' % (2.8 * math.sin(a), 3.2 - 2.8 * math.cos(a)))"
  done
}
{
  printf 'wait 2.5\nexpect scene name=Editor within 2\npress buEditor\nwait 1\n'
  printf 'screenshot empty.png\n'
  printf 'press buGold_3\n'
  fan
  # A rock on the resting claw: the save is refused while it is there.
  printf 'press buRock_1\ntap-world 0.6 -3.5\nkey back\nwait 0.1\n'
  printf 'press buSkull\ntap-world 0 2.6\nkey back\nwait 0.1\n'
  printf 'expect editor.save ok=false reason~claw within 1\nkey Left Ctrl+S\nwait 0.2\n'
  printf 'screenshot blocked.png\n'
  printf 'key Delete\n'
  # Box the rock and the nugget at the bottom of the fan, move them right, then take it back.
  printf 'pointer-down 220 1000\npointer-move 300 1020\npointer-move 520 1200\npointer-up 520 1200\n'
  printf 'expect editor.step name~move within 1\n'
  printf 'pointer-down 420 1095\npointer-move 450 1095\npointer-move 470 1100\npointer-up 470 1100\n'
  printf 'key Left Ctrl+Z\n'
  # Delete the rock and bring it back; flip it; raise the clock twice.
  printf 'tap-world 0.6 -3.5\nkey Delete\nkey Left Ctrl+Z\nkey F\npress buTimeUp\npress buTimeUp\n'
  printf 'expect editor.save ok=true within 1\nkey Left Ctrl+S\nwait 0.2\n'
  printf 'screenshot made.png\n'
  printf 'expect editor.check plays=24 within 1\npress buCheck\nwait 0.2\nscreenshot checked.png\n'
  # Play it from the editor: catching everything or the clock ends it, and it is won.
  printf 'expect editor.play result=win within 75\nkey P\nwait 1\n'
  awk 'BEGIN { for (t = 0; t < 70; t += 1.5) printf "wait 1.5\ntap 360 900\n" }'
  printf 'wait 4\nscreenshot back_in_editor.png\n'
  # The history is kept through the play: the last step (the clock) undoes and redoes.
  printf 'expect editor.step name~undo within 1\nkey Left Ctrl+Z\n'
  printf 'expect editor.step name~redo within 1\nkey Left Ctrl+Y\nwait 0.1\n'
  # Escape stops a play at once and the editor is back.
  printf 'key P\nwait 0.5\nexpect editor.play result=stopped within 1\nkey back\nwait 0.3\n'
  printf 'key Left Ctrl+C\nwait 0.2\n'
  # A broken line is refused.
  printf 'clipboard TWL1.bm90IGEgbGV2ZWw=.00000000\n'
  printf 'expect editor.paste ok=false error~damaged within 1\nkey Left Ctrl+V\nwait 0.2\n'
  printf 'screenshot refused.png\n'
  printf 'press buBack\nwait 1\npress buPlay\nwait 0.3\npress buDiscovery\nwait 1\n'
  printf 'expect level.page page=4 pages=4 within 1\npress buMap_Back\nwait 0.5\n'
  printf 'wait 1\nscreenshot my_levels.png\nquit\n'
} > "$work/make.txt"
play make --resources "$fixtures/no_ads"

played=$(need make 0 editor.play result=win)
need make "$played" editor.step "name=undo time" > /dev/null
need make "$played" editor.step "name=redo time" > /dev/null
level="$DATA/my_levels/Level_1.json"
[ -f "$level" ] || fail "the level was not saved into My levels"
grep -q '"definition": "Gold_3"' "$level" || fail "the saved level holds no gold: $(cat "$level")"
grep -q '"Skull"' "$level" && fail "the skull deleted from the claw was saved"
grep -q '"time": 70' "$level" || fail "the raised clock was not saved: $(cat "$level")"
grep -q '"flip": true' "$level" || fail "the flipped rock was not saved"
page=$(line make "$(need make 0 level.page page=4)")
python3 -c 'import json, sys
mine = json.loads(sys.argv[1])["my_levels"]
assert len(mine) == 1 and mine[0]["number"] == 1 and mine[0]["stars"] >= 1 and mine[0]["best"] > 0, mine' \
  "$page" || fail "My levels does not show the level won: $page"
[ "$(save_stars)" = "" ] || fail "the game's own levels got stars: $(save_stars)"
won=$(line make "$(need make 0 editor.play result=win)")
[ "$(field "$page" my_levels | python3 -c 'import json,sys; print(json.load(sys.stdin)[0]["best"])')" = \
  "$(field "$won" score)" ] || fail "the best score shown is not the play's: $page / $won"

# The copied line on a fresh data folder gives the same level.
text=$(field "$(line make "$(need make 0 editor.copy)")" text)
DATA="$work/fresh"
printf 'wait 0.5\nclipboard %s\nexpect editor.paste ok=true within 1\nkey Left Ctrl+V\nwait 0.2\n' \
  "$text" > "$work/paste.txt"
printf 'expect editor.save ok=true within 1\nkey Left Ctrl+S\nwait 0.2\nscreenshot pasted.png\nquit\n' \
  >> "$work/paste.txt"
play paste --edit "$work/pasted.json"
cmp "$level" "$work/pasted.json" || fail "the pasted level differs: $(diff "$level" "$work/pasted.json")"
no_errors paste

# A level file of unknown kinds is not opened (and left as it was): the editor starts a new level.
printf '{"time": 30, "items": [{"definition": "Dragon", "x": 0, "y": 0}]}' > "$work/foreign.json"
cp "$work/foreign.json" "$work/foreign.kept"
printf 'wait 0.3\npress buBone\ntap-world 0 -2\nexpect editor.save ok=true within 1\nkey Left Ctrl+S\nwait 0.2\nquit\n' \
  > "$work/foreign.txt"
play foreign --edit "$work/foreign.json"
logged foreign warn 'kind the game does not know ("Dragon")'
cmp "$work/foreign.json" "$work/foreign.kept" || fail "the foreign file was written over"
[ -f "$DATA/my_levels/Level_1.json" ] || fail "the new level did not go to My levels"
pass
