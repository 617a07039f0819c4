#!/usr/bin/env bash
# Both sound switches persist across runs on the same data folder: a muted switch is applied at
# start-up (the music still starts, silently) and stays stored; unmuting is kept as well.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init managers_switches "$@"

# run NAME [PRESSES…]: a headless run from the start on the shared data folder; with presses,
# they are made in the settings popup opened from the menu, else it quits after half a second.
run() {
  local name="$1"
  shift
  if [ $# -eq 0 ]; then
    play "$name" --quiet --max-seconds 0.5
    return
  fi
  {
    printf 'wait 2.5\npress buSetting\n'
    for b in "$@"; do printf 'wait 0.2\npress setting/%s\n' "$b"; done
    printf 'quit\n'
  } > "$work/$name.txt"
  play "$name" --quiet
}
# muted_at_start NAME WHAT: "true" or "false", the switch WHAT as start-up applied it (the last
# mute event before the first press)
muted_at_start() {
  local press n
  press=$(first "$1" 0 press)
  n=$(first "$1" 0 mute what="$2")
  [ "$n" -gt 0 ] && { [ "$press" -eq 0 ] || [ "$n" -lt "$press" ]; } || fail "$1: start-up applied no $2 switch"
  while :; do
    local next
    next=$(first "$1" "$n" mute what="$2")
    [ "$next" -gt 0 ] && { [ "$press" -eq 0 ] || [ "$next" -lt "$press" ]; } || break
    n=$next
  done
  field "$(line "$1" "$n")" on
}
stored() { grep -o "\"$1\": *\"[a-z]*\"" "$DATA/prefs.json" | sed 's/.*"\([a-z]*\)"$/\1/'; }
onoff() { [ "$1" = 1 ] && echo off || echo on; }
# check NAME SOUND-MUTED MUSIC-MUTED [SOUND-AFTER MUSIC-AFTER]: what start-up applied (1 muted),
# that the music started, and the switches stored as the run left them (default: as applied)
check() {
  local name="$1" sound="$2" music="$3" after_sound="${4:-$2}" after_music="${5:-$3}"
  local tf=(false true)
  [ "$(muted_at_start "$name" sound)" = "${tf[$sound]}" ] && [ "$(muted_at_start "$name" music)" = "${tf[$music]}" ] ||
    fail "$name: start-up applied sound $(muted_at_start "$name" sound), music $(muted_at_start "$name" music); expected $sound $music"
  [ "$(count "$name" music.play)" -ge 1 ] || fail "$name: no music track started"
  [ "$(stored Sound)" = "$(onoff "$after_sound")" ] && [ "$(stored Music)" = "$(onoff "$after_music")" ] ||
    fail "$name: stored $(cat "$DATA/prefs.json")"
}
# store SOUND MUSIC: the switches as the settings popup leaves them ("on" or "off")
store() {
  sed -i -e "s/\"Sound\": *\"[a-z]*\"/\"Sound\": \"$1\"/" -e "s/\"Music\": *\"[a-z]*\"/\"Music\": \"$2\"/" \
    "$DATA/prefs.json"
}

run first && check first 0 0
store off off
run second && check second 1 1
run third && check third 1 1
store on off
run fourth && check fourth 0 1
# As the player does it, in the settings popup.
run fifth buSound buMusic && check fifth 0 1 1 0
run sixth && check sixth 1 0
run seventh buSound && check seventh 1 0 0 0
run eighth && check eighth 0 0
pass
