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

# Across a scene change.
printf "${pages}${video}key back\nwait 1.5\nscreenshot menu_note.png\npress note/buDone\nwait 0.3\nquit\n" > "$work/leave.txt"
play leave
no_errors leave
queued=$(need leave 0 reward.queue id=free_gem)
menu=$(need leave "$queued" scene name=Menu)
note=$(need leave "$menu" popup.show popup=note)
claim=$(need leave "$note" reward.claim id=free_gem)
[ "$(count leave reward.claim)" -eq 1 ] || fail "the reward was paid $(count leave reward.claim) times"
need leave "$claim" gems gems=70 > /dev/null
[ "$(save_value GEM)" = 70 ] || fail "the file holds $(save_value GEM) gems, not 70"

# Across a quit, with the note open.
rm -rf "$DATA"
printf "${pages}${video}wait 0.8\nquit\n" > "$work/quit.txt"
play quit
no_errors quit
need quit "$(need quit 0 popup.show popup=note)" reward.claim id=free_gem on_quit=true > /dev/null
[ "$(save_value GEM)" = 70 ] || fail "quitting with the note open left $(save_value GEM) gems, not 70"
save_xml | grep -q LIST_PENDING_REWARD && fail "the paid reward still waits in the file"
printf 'wait 3.5\nquit\n' > "$work/next.txt"
play next
[ "$(count next popup.show popup=note)" -eq 0 ] || fail "the paid reward opened a note again"
need next 0 board gems=70 > /dev/null
pass
