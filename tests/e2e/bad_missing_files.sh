#!/usr/bin/env bash
# Content files gone from an installed game (a copy of the content without two sounds and without
# any background picture): each missing sound is named once in a warning at start-up and stays
# silent however often it is played; each level names the missing background and plays on an
# empty picture. No crash, no error, and the progress is saved as usual. Without its fonts,
# settings or levels the game does not start: status 1 and one line that names what is missing.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_missing_files "$@"

content="$work/content"
cp -r "$resources" "$content"
rm "$content/Sounds/ui_click_next.wav" "$content/Sounds/sfx_explosion.wav" "$content/2_Background/"Map0*.png
seed_progress
{
  printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\npress level_1\nwait 0.3\n'
  printf 'press shop/buReady\nwait 2\npress target/buDone\n'
  taps 8 0.4
  printf 'screenshot field.png\npress buPause\nwait 0.2\npress pause/buReplay\nwait 2\n'
  printf 'press target/buDone\nwait 1\npress buPause\nwait 0.2\npress pause/buMenu\nwait 1.5\nquit\n'
} > "$work/missing.txt"
TARNWICK_RESOURCES="$content" play missing --resources "$fixtures/no_ads"

for s in ui_click_next sfx_explosion; do
  [ "$(count missing log level=warn text~"missing sound 'Sounds/$s'")" -eq 1 ] ||
    fail "the missing sound $s was not named exactly once"
done
clicks=$(count missing sound sound=ui_click_next)
[ "$clicks" -ge 5 ] || fail "the missing click was played only $clicks times: nothing was tried"
levels=$(count missing level)
[ "$levels" -eq 2 ] || fail "$levels levels started, not 2"
[ "$(count missing log level=warn text~"missing background picture '2_Background/Map0")" -eq "$levels" ] ||
  fail "not every level named its missing background"
[ "$(count missing log level=error)" -eq 0 ] || fail "missing content logged an error"
[ "$(count missing hook.throw)" -ge 1 ] || fail "the level could not be played"
others=$(grep '"level":"warn"' "$work/missing.jsonl" | grep -v '"text":"missing \(sound\|background picture\|picture\) ' || true)
[ -z "$others" ] || fail "other warnings: $(head -n 3 <<< "$others")"
kept_progress missing
[ -s "$work/shots/missing/field.png" ] || fail "no screenshot of the field"

# What the game cannot start without: each stops the start with status 1 and one line naming
# the file. broken CHANGE TEXT: a fresh copy of the content changed by CHANGE (run in it)
broken() {
  local change="$1" text="$2" status=0
  rm -rf "$work/broken" && cp -r "$resources" "$work/broken"
  (cd "$work/broken" && eval "$change")
  TARNWICK_RESOURCES="$work/broken" "$bin" --headless --max-seconds 0.1 --data-dir "$work/bdata"     > "$work/broken.out" 2> "$work/broken.err" || status=$?
  [ "$status" -eq 1 ] || fail "'$change': exited with $status, not 1"
  [ "$(wc -l < "$work/broken.err")" -eq 1 ] && grep -qF -- "$text" "$work/broken.err" ||
    fail "'$change': said '$(cat "$work/broken.err")', not one line with '$text'"
}
broken 'rm Fonts/DejaVuSans.ttf' "the font Fonts/DejaVuSans.ttf is missing from the game's content"
broken 'echo "no font" > Fonts/DejaVuSans-Bold.ttf' "Fonts/DejaVuSans-Bold.ttf cannot be used"
broken 'rm -r Fonts' "the font Fonts/DejaVuSans.ttf is missing"
broken 'rm settings.json' "which holds no game content (no settings.json)"
broken 'rm -r 5_Levels' "which holds no game content (no 5_Levels folder)"
pass
