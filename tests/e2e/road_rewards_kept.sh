#!/usr/bin/env bash
# A watched video's reward is never lost: free gems watched on the level pages and then left at
# once with the back key (the scene change hides the note) show their note again on the menu and
# are paid there once; a reward whose note is open when the game quits is paid and
# saved on the way out, and the next start has it without a note.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init road_rewards_kept "$@"

pages='wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 4.5\npress buCloseAd\nwait 0.5\n'
video='press buWatchAds\nwait 6.5\npress buCloseAd\n'

# Across a scene change: the reward waits, unpaid, through the back key; the menu shows its note
# (done is pressed on the menu's screen) and pays it there, once.
{
  printf "expect-none reward.claim until press button=buDone\n"
  printf "${pages}expect reward.queue id=free_gem within 7\n${video}expect scene name=Menu within 1.5\nkey back\nwait 1.5\nscreenshot menu_note.png\n"
  printf "expect reward.claim id=free_gem within 0\nexpect gems gems=70 within 0.1\n"
  printf "press note/buDone\nexpect-none reward.claim\nwait 0.3\nquit\n"
} > "$work/leave.txt"
play leave
no_errors leave
holds leave "$(need leave 0 press button=buDone)" press screen=Menu || fail "the note was not done on the menu"
[ "$(save_value GEM)" = 70 ] || fail "the file holds $(save_value GEM) gems, not 70"

# Across a quit, with the note open: paid on the way out.
rm -rf "$DATA"
printf "${pages}expect popup.show popup=note within 7.5\nexpect-none reward.claim until reward.claim on_quit=true\n${video}wait 0.8\n" > "$work/quit.txt"
printf 'expect reward.claim id=free_gem on_quit=true\nquit\n' >> "$work/quit.txt"
play quit
no_errors quit
[ "$(save_value GEM)" = 70 ] || fail "quitting with the note open left $(save_value GEM) gems, not 70"
save_xml | grep -q LIST_PENDING_REWARD && fail "the paid reward still waits in the file"
printf 'expect-none popup.show popup=note\nexpect board gems=70 within 3.5\nwait 3.5\nquit\n' > "$work/next.txt"
play next
pass
