#!/usr/bin/env bash
# The two sound switches across restarts, set as a player sets them in the settings popup: both
# turned off hold through a level, its game-over popup (which stops and restarts the music) and
# the scene changes, are stored, and are applied at the next start before anything is heard (the
# music still starts, silently). Music turned back on there is what the start after that applies.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_sound_switches "$@"

# started SOUND MUSIC: script lines expecting start-up to apply the switches (true for muted)
# before the menu, and music to start before it as well
started() {
  printf 'expect mute what=sound on=%s within 0.1\nexpect mute what=music on=%s within 0.1\n' "$1" "$2"
  printf 'expect music.play within 0.1\n'
  printf 'expect-none mute what=sound on=%s until press\n' "$(not "$1")"
  printf 'expect-none mute what=music on=%s until press\n' "$(not "$2")"
}
not() { if [ "$1" = true ]; then echo false; else echo true; fi; }
# once RUN: start-up applied each switch once (the script's expectations say which way)
once() {
  local stop
  stop=$(need "$1" 0 press)
  [ "$(between "$1" 0 "$stop" mute)" -eq 2 ] || fail "run '$1': start-up did not apply both switches once"
}
stored() { # the switches as stored, "Sound Music"
  echo "$(sed -n 's/.*"Sound": *"\([a-z]*\)".*/\1/p' "$DATA/prefs.json") $(sed -n 's/.*"Music": *"\([a-z]*\)".*/\1/p' "$DATA/prefs.json")"
}

# Each button mutes its switch at once, and nothing changes either switch after that: not the
# level, its game-over popup (after which the music plays again) nor the scene changes.
{
  started false false
  printf 'wait 2.5\npress buSetting\nwait 0.3\n'
  printf 'expect mute what=sound on=true within 0\npress setting/buSound\nexpect-none mute what=sound\nwait 0.2\n'
  printf 'expect mute what=music on=true within 0\npress setting/buMusic\nexpect-none mute what=music\nwait 0.2\n'
  printf 'screenshot both_off.png\npress setting/buBack\nwait 0.3\npress buPlay\nwait 0.3\n'
  printf 'press buDiscovery\nwait 1\npress level_1\nwait 0.3\npress shop/buReady\nwait 2\n'
  printf 'expect popup.show popup=gameover within %s\n' "$(($(level_time 1) + 3))"
  printf 'press target/buDone\nwait %s\n' "$(($(level_time 1) + 3))"
  printf 'expect music.play within 0\npress gameover/buContinue\nwait 1\npress buBack\nwait 1\nquit\n'
} > "$work/off.txt"
play off --resources "$fixtures/no_ads"
no_errors off
once off
[ "$(stored)" = "off off" ] || fail "stored '$(stored)' after both were turned off"

{
  started true true
  printf 'wait 2.5\npress buSetting\nwait 0.3\nscreenshot stored_off.png\npress setting/buMusic\nwait 0.2\nquit\n'
} > "$work/music_on.txt"
play music_on
once music_on
[ "$(stored)" = "off on" ] || fail "stored '$(stored)' after music was turned on"

{
  started true false
  printf 'wait 2.5\npress buSetting\nquit\n'
} > "$work/third.txt"
play third
once third
pass
