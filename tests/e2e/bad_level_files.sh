#!/usr/bin/env bash
# Broken level files in a level pack laid over the game's content: each is named in a clear log
# line (the file, and the field where there is one), the game goes on without crashing, and the
# player's progress is untouched. A level that cannot be read is shown as an empty field; a
# missing background leaves the level playable on an empty picture.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_level_files "$@"
level2="$resources/5_Levels/Level_2.json"

# case NAME LEVEL ERROR-TEXT: a run of level 2 from the pack in $work/NAME, then the checks
case_() {
  local name="$1" level="$2" text="$3"
  rm -rf "$DATA"
  seed_progress
  printf 'wait 1.3\npress target/buDone\n' > "$work/$name.txt"
  taps 6 0.5 >> "$work/$name.txt"
  printf 'press buPause\nwait 0.2\nscreenshot field.png\npress pause/buMenu\nwait 1.5\nquit\n' >> "$work/$name.txt"
  play "$name" --scene Gameplay --level 2 --resources "$work/$name"
  logged "$name" "$level" "$text"
  need "$name" 0 level number=2 > /dev/null
  need "$name" 0 scene name=Menu > /dev/null
  kept_progress "$name"
}

mkdir -p "$work/not_json/5_Levels"
printf '{ "time": 60, "items": [ {"definition": "Gold_1", "x": 0, ' > "$work/not_json/5_Levels/Level_2.json"
case_ not_json error "Level_2.json: not valid JSON"
logged not_json error "5_Levels/Level_2 cannot be played"
need not_json 0 level total_items=0 > /dev/null

mkdir -p "$work/unknown_definition/5_Levels"
sed '0,/"definition": *"[A-Za-z_0-9]*"/s//"definition": "Unobtainium"/' "$level2" \
  > "$work/unknown_definition/5_Levels/Level_2.json"
case_ unknown_definition error "Level_2.json: field 'items[0].definition' names"
logged unknown_definition error "4_Items/Unobtainium.json: missing from the resources"

mkdir -p "$work/unknown_kind/5_Levels" "$work/unknown_kind/4_Items"
printf '{ "item": "platinum", "sprite": "1_Sprites/Items/gold_1", "speed": 3, "value": 999, "radius": 0.2 }\n' \
  > "$work/unknown_kind/4_Items/Platinum.json"
sed '0,/"definition": *"[A-Za-z_0-9]*"/s//"definition": "Platinum"/' "$level2" \
  > "$work/unknown_kind/5_Levels/Level_2.json"
case_ unknown_kind error "Platinum.json: field 'item'"

mkdir -p "$work/no_background/5_Levels"
sed 's/"time": *\([0-9]*\),/"time": \1, "random_background": false, "background": "2_Background\/Map99",/' \
  "$level2" > "$work/no_background/5_Levels/Level_2.json"
case_ no_background warn "missing background picture '2_Background/Map99'"
# The level itself is whole: the same items as the real level 2.
real=$(grep -c '"definition"' "$level2")
need no_background 0 level total_items="$real" > /dev/null
[ "$(count no_background log level=error)" -eq 0 ] || fail "a missing background logged an error"
pass
