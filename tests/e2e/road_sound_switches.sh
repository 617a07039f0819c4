#!/usr/bin/env bash
# The two sound switches across restarts, set as a player sets them in the settings popup: both
# turned off hold through a level, its game-over popup (which stops and restarts the music) and
# the scene changes, are stored, and are applied at the next start before anything is heard (the
# music still starts, silently). Music turned back on there is what the start after that applies.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_sound_switches "$@"

# mutes RUN: the switches as start-up applied them, "sound music" with 1 for muted
mutes() {
  local stop s m
  stop=$(first "$1" 0 press)
  [ "$stop" -gt 0 ] || stop=999999
  s=$(between "$1" 0 "$stop" mute what=sound on=true)
  m=$(between "$1" 0 "$stop" mute what=music on=true)
  [ "$(between "$1" 0 "$stop" mute)" -eq 2 ] || fail "run '$1': start-up did not apply both switches once"
  echo "$s $m"
}
stored() { # the switches as stored, "Sound Music"
  echo "$(sed -n 's/.*"Sound": *"\([a-z]*\)".*/\1/p' "$DATA/prefs.json") $(sed -n 's/.*"Music": *"\([a-z]*\)".*/\1/p' "$DATA/prefs.json")"
}

{
  printf 'wait 2.5\npress buSetting\nwait 0.3\npress setting/buSound\nwait 0.2\npress setting/buMusic\n'
  printf 'wait 0.2\nscreenshot both_off.png\npress setting/buBack\nwait 0.3\npress buPlay\nwait 0.3\n'
  printf 'press buDiscovery\nwait 1\npress level_1\nwait 0.3\npress shop/buReady\nwait 2\n'
  printf 'press target/buDone\nwait %s\npress gameover/buContinue\nwait 1\npress buBack\nwait 1\nquit\n' "$(($(level_time 1) + 3))"
} > "$work/off.txt"
play off --resources "$fixtures/no_ads"
no_errors off
[ "$(mutes off)" = "0 0" ] || fail "a fresh start applied the switches muted"
pressed=$(need off 0 press button=buBack)
[ "$(between off 0 "$pressed" mute what=sound on=true)" -eq 1 ] || fail "the sound button did not mute"
[ "$(between off 0 "$pressed" mute what=music on=true)" -eq 1 ] || fail "the music button did not mute"
[ "$(first off "$pressed" mute)" -eq 0 ] || fail "a switch changed again during the level"
over=$(need off "$pressed" popup.show popup=gameover)
need off "$over" music.play > /dev/null
[ "$(stored)" = "off off" ] || fail "stored '$(stored)' after both were turned off"

printf 'wait 2.5\npress buSetting\nwait 0.3\nscreenshot stored_off.png\npress setting/buMusic\nwait 0.2\nquit\n' > "$work/music_on.txt"
play music_on
[ "$(mutes music_on)" = "1 1" ] || fail "the restart applied '$(mutes music_on)', not both muted"
need music_on 0 music.play > /dev/null
[ "$(first music_on 0 music.play)" -lt "$(first music_on 0 press)" ] || fail "no music started before the menu"
[ "$(stored)" = "off on" ] || fail "stored '$(stored)' after music was turned on"

printf 'wait 2.5\nquit\n' > "$work/third.txt"
play third
[ "$(mutes third)" = "1 0" ] || fail "the third start applied '$(mutes third)', not the sound alone muted"
pass
