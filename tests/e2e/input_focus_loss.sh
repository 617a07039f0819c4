#!/usr/bin/env bash
# The player leaves the window mid-throw: the pause popup opens at once, the sound effects stop,
# and nothing moves until they resume; in the menu, leaving the window changes nothing.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_focus_loss "$@"

# Away: the pause popup at once, the sounds stopped by then; nothing moves and the level does not
# go on until resume, after which the hook comes home.
cat > "$work/away.txt" <<'SCRIPT'
wait 1.3
press target/buDone
wait 0.8
expect hook.throw within 0.1
tap-world 0 -2
wait 0.1
expect popup.show popup=pause within 0.1
expect sound.stop within 0.1
expect-none popup.show popup=pause until sound.stop
expect-none hook.grab until press button=buResume
expect-none hook.home until press button=buResume
expect-none status status=playing until press button=buResume
focus-lost
wait 5
focus-gained
wait 0.5
expect hook.home within 3
press pause/buResume
wait 3
quit
SCRIPT
play away --scene Gameplay --level 1 --resources "$fixtures/no_ads"
no_errors away
# Long enough away that the hook would have come home had it not stood still.
paused=$(need away 0 popup.show popup=pause)
resumed=$(need away "$paused" press button=buResume)
away_for=$(awk -v a="$(field "$(line away "$paused")" rt)" -v b="$(field "$(line away "$resumed")" rt)" 'BEGIN { print b - a }')
awk -v d="$away_for" 'BEGIN { exit !(d >= 5) }' || fail "the pause lasted only $away_for s"

printf 'expect-none popup.show\nwait 1\nfocus-lost\nwait 1\nquit\n' > "$work/menu.txt"
play menu --scene Menu
pass
