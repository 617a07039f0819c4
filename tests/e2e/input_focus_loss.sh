#!/usr/bin/env bash
# The player leaves the window mid-throw: the pause popup opens at once, the sound effects stop,
# and nothing moves until they resume; in the menu, leaving the window changes nothing.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_focus_loss "$@"

printf 'wait 1.3\npress target/buDone\nwait 0.8\ntap-world 0 -2\nwait 0.1\nfocus-lost\nwait 5\nfocus-gained\nwait 0.5\npress pause/buResume\nwait 3\nquit\n' > "$work/away.txt"
play away --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors away
thrown=$(need away 0 hook.throw)
paused=$(need away "$thrown" popup.show popup=pause)
stopped=$(need away "$thrown" sound.stop)
[ "$stopped" -le "$paused" ] || fail "the sounds did not stop as the level paused"
resumed=$(need away "$paused" press button=buResume)
for ev in hook.grab hook.home "status status=playing"; do
  # shellcheck disable=SC2086
  [ "$(between away "$paused" "$resumed" $ev)" -eq 0 ] || fail "'$ev' happened while the player was away"
done
away_for=$(awk -v a="$(field "$(line away "$paused")" rt)" -v b="$(field "$(line away "$resumed")" rt)" 'BEGIN { print b - a }')
awk -v d="$away_for" 'BEGIN { exit !(d >= 5) }' || fail "the pause lasted only $away_for s"
need away "$resumed" hook.home > /dev/null

printf 'wait 1\nfocus-lost\nwait 1\nquit\n' > "$work/menu.txt"
play menu --scene Menu
[ "$(count menu popup.show)" -eq 0 ] || fail "leaving the window in the menu opened a popup"
pass
