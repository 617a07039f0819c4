#!/usr/bin/env bash
# Broken level files in a level pack laid over the game's content: each is named in a clear log
# line (the file, and the field where there is one), the game goes on without crashing, and the
# player's progress is untouched. The level count stops before a level that cannot be read, so
# the pages offer only the levels before it; a missing background falls back to a
# built-in field.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_level_files "$@"
level2="$resources/5_Levels/Level_2.json"

# case_ NAME LEVEL TEXT PLAY: from the menu to the level pages and into level PLAY, with the pack
# in $work/NAME; the run must log TEXT at LEVEL
case_() {
  local name="$1" level="$2" text="$3" play="$4"
  cp "$fixtures/no_ads/ads.json" "$work/$name/"
  rm -rf "$DATA"
  seed_progress
  {
    printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\nscreenshot pages.png\n'
    printf 'press level_%s\nwait 0.3\npress shop/buReady\nwait 2\npress target/buDone\n' "$play"
    taps 6 0.5
    printf 'press buPause\nwait 0.2\nscreenshot field.png\npress pause/buMenu\nwait 1.5\nquit\n'
  } > "$work/$name.txt"
  play "$name" --resources "$work/$name"
  logged "$name" "$level" "$text"
  need "$name" 0 level number="$play" > /dev/null
  need "$name" 0 hook.throw > /dev/null
  need "$name" 0 scene name=Menu > /dev/null
  kept_progress "$name"
}
# stops_at_1 NAME: the count stopped before level 2, so the pages offer level 1 alone
stops_at_1() {
  logged "$1" error "5_Levels/Level_2 does not read; the game has 1 levels"
  holds "$1" "$(need "$1" 0 level.page)" level.page pages=1 unlocked=[1] ||
    fail "$1: the pages are $(line "$1" "$(need "$1" 0 level.page)")"
}

mkdir -p "$work/not_json/5_Levels"
printf '{ "time": 60, "items": [ {"definition": "Gold_1", "x": 0, ' > "$work/not_json/5_Levels/Level_2.json"
case_ not_json error "Level_2.json: not valid JSON" 1
stops_at_1 not_json

mkdir -p "$work/unknown_definition/5_Levels"
sed '0,/"definition": *"[A-Za-z_0-9]*"/s//"definition": "Unobtainium"/' "$level2" \
  > "$work/unknown_definition/5_Levels/Level_2.json"
case_ unknown_definition error "Level_2.json: field 'items[0].definition' names" 1
logged unknown_definition error "4_Items/Unobtainium.json: missing from the resources"
stops_at_1 unknown_definition

mkdir -p "$work/unknown_kind/5_Levels" "$work/unknown_kind/4_Items"
printf '{ "item": "platinum", "sprite": "1_Sprites/Items/gold_1", "speed": 3, "value": 999, "radius": 0.2 }\n' \
  > "$work/unknown_kind/4_Items/Platinum.json"
sed '0,/"definition": *"[A-Za-z_0-9]*"/s//"definition": "Platinum"/' "$level2" \
  > "$work/unknown_kind/5_Levels/Level_2.json"
case_ unknown_kind error "Platinum.json: field 'item'" 1
stops_at_1 unknown_kind

mkdir -p "$work/no_background/5_Levels"
sed 's/"time": *\([0-9]*\),/"time": \1, "random_background": false, "background": "2_Background\/Map99",/' \
  "$level2" > "$work/no_background/5_Levels/Level_2.json"
case_ no_background warn "missing background picture '2_Background/Map99'" 2
# The level itself is whole: the same items as the real level 2.
real=$(grep -c '"definition"' "$level2")
need no_background 0 level total_items="$real" > /dev/null
[ "$(count no_background log level=error)" -eq 0 ] || fail "a missing background logged an error"
pass
