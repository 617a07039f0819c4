#!/usr/bin/env bash
# A preferences file that is garbage: the game says so in one warning, starts with both sounds on,
# writes a sound file of preferences back, and the player's progress (a separate file) is read and
# kept. Values of the wrong kind inside a good file count as no value; anything but "off" is on.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_prefs "$@"

# case NAME WARNS SOUND MUSIC: prefs.json as left in $work/NAME.prefs; the number of warnings
# about it and the switches start-up must apply (1 for muted)
case_() {
  rm -rf "$DATA"
  seed_progress
  cp "$work/$1.prefs" "$DATA/prefs.json"
  printf 'wait 2.5\npress buSetting\nwait 0.3\nscreenshot setting.png\npress setting/buBack\nwait 0.3\nquit\n' > "$work/$1.txt"
  play "$1"
  [ "$(count "$1" log level=warn text~"prefs: ")" -eq "$2" ] ||
    fail "$1: $(count "$1" log level=warn text~"prefs: ") warnings about the prefs, not $2"
  [ "$2" -eq 0 ] || logged "$1" warn "is not a JSON object; starting with no preferences"
  [ "$(count "$1" log level=error)" -eq 0 ] || fail "$1: errors logged"
  [ "$(count "$1" mute what=sound on="$([ "$3" = 1 ] && echo true || echo false)")" -eq 1 ] ||
    fail "$1: the sound did not start $([ "$3" = 1 ] && echo muted || echo on)"
  [ "$(count "$1" mute what=music on="$([ "$4" = 1 ] && echo true || echo false)")" -eq 1 ] ||
    fail "$1: the music did not start $([ "$4" = 1 ] && echo muted || echo on)"
  # Written back whole: a JSON object of the two switches.
  grep -q '"Sound": "o[nf]f*"' "$DATA/prefs.json" && grep -q '"Music": "o[nf]f*"' "$DATA/prefs.json" ||
    fail "$1: the prefs were not written back: $(head -c 200 "$DATA/prefs.json")"
  kept_progress "$1"
  need "$1" 0 board gems=321 > /dev/null
}

head -c 300 /dev/urandom > "$work/random_bytes.prefs"
case_ random_bytes 1 0 0
printf '["Sound", "off"]\n' > "$work/a_list.prefs"
case_ a_list 1 0 0
printf '{ "Sound": "off", "Music": ' > "$work/cut_short.prefs"
case_ cut_short 1 0 0
: > "$work/empty.prefs"
case_ empty 1 0 0
printf '{ "Sound": 0, "Music": "maybe", "Other": ["x"] }\n' > "$work/odd_values.prefs"
case_ odd_values 0 0 0
printf '{ "Sound": "off", "Music": false }\n' > "$work/one_good.prefs"
case_ one_good 0 1 0
pass
