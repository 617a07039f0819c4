#!/usr/bin/env bash
# A run from the start: the splash makes the managers, stores both sound switches as "on",
# starts the first music track, and opens the menu after two seconds; a screenshot of each.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init managers_start "$@"

printf 'wait 1.0\nscreenshot splash.png\nwait 1.5\nscreenshot menu.png\ndump\nquit\n' > "$work/start.txt"
SEED=3 play start --quiet

at() { field "$(line start "$(need start 0 "$@")")" "${FIELD:-t}"; }
track=$(FIELD=track at music.play)
[[ "$track" == track_* ]] || fail "unexpected track $track"
need start 0 mute what=sound on=false > /dev/null
need start 0 mute what=music on=false > /dev/null
gap=$(awk -v a="$(at scene name=Slash)" -v b="$(at scene.load name=Menu)" 'BEGIN { print b - a }')
awk -v g="$gap" 'BEGIN { exit !(g >= 1.9 && g <= 2.1) }' ||
  fail "the splash opened the menu after $gap s, not about 2"
[ "$(FIELD=frame at scene name=Menu)" = "$(FIELD=frame at scene.load name=Menu)" ] ||
  fail "the menu did not load in the frame it was asked for"
[ "$(count start music.play)" -eq 1 ] || fail "the music started more than once"
# The managers live on in the menu, one set of them.
roots=$(dump_roots start)
[ "$(grep -cx Managers <<< "$roots")" -eq 1 ] && ! grep -qx Slash <<< "$roots" &&
  [ "$(wc -l <<< "$roots")" -ge 2 ] || fail "roots in the menu: $(tr '\n' ' ' <<< "$roots")"
grep -q '"Sound": *"on"' "$DATA/prefs.json" && grep -q '"Music": *"on"' "$DATA/prefs.json" ||
  fail "first start stored $(cat "$DATA/prefs.json")"
for shot in splash menu; do
  [ -s "$work/shots/start/$shot.png" ] || fail "$shot.png is empty"
done
pass
