#!/usr/bin/env bash
# The road from the splash to a won first level and back to the level pages, played headless:
# the second level must then be open. The script's `expect` lines are the checks; the binary
# exits 2 naming the first that fails.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init menu_road "$@"
fixture="$tests/fixtures/menu_road"

cp "$fixture/road.txt" "$work/road.txt"
SEED=5 play road --quiet --resources "$fixture"
[ -s "$DATA/PlayerData.xml" ] || fail "nothing was saved"
pass
