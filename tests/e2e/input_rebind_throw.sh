#!/usr/bin/env bash
# Controls bound anew: on the settings' controls page throw is bound to T and to a gamepad's
# right shoulder; after a restart the old keys (Space, Down, A) no longer throw, the new ones do
# and win the level, and the page's reset brings the old ones back.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init input_rebind_throw "$@"

cat > "$work/rebind.txt" <<'SCRIPT'
wait 1
press buSetting
wait 0.5
press setting/buControls
wait 0.3
press setting/objControls/panel/key_throw
wait 0.1
key T
wait 0.1
press setting/objControls/panel/pad_throw
wait 0.1
pad 1 rightshoulder
wait 0.3
screenshot controls.png
quit
SCRIPT
play rebind --scene Menu --resources "$fixtures/no_ads"
grep -q '"controls.throw": *"T|rightshoulder"' "$DATA/prefs.json" ||
  fail "the new binding is not stored: $(cat "$DATA/prefs.json")"

# Fixture level 8: two gold items straight below the winch, thrown as the swing passes down.
cat > "$work/old.txt" <<'SCRIPT'
wait 1.1
key Return
key Return
wait 0.5
key Space
wait 3.2
key Down
wait 1
pad 1 a
wait 3
quit
SCRIPT
play old --scene Gameplay --level 8 --resources "$tests/fixtures/gameplay"
[ "$(count old hook.throw)" -eq 0 ] || fail "a key no longer bound to throw still threw"

sed -e 's/^key Space$/key T/' -e 's/^key Down$/pad 1 rightshoulder/' -e 's/^pad 1 a$/wait 0/' \
  -e 's/^wait 3$/wait 6\nkey Return\nkey Return\nwait 1.5/' "$work/old.txt" > "$work/new.txt"
play new --scene Gameplay --level 8 --resources "$tests/fixtures/gameplay"
won=$(need new 0 status status=win)
[ "$(between new 0 "$won" hook.throw)" -eq 2 ] || fail "the new key and button did not both throw"

cat > "$work/reset.txt" <<'SCRIPT'
wait 1
press buSetting
wait 0.5
press setting/buControls
wait 0.3
press setting/objControls/panel/buReset
wait 0.3
quit
SCRIPT
play reset --scene Menu --resources "$fixtures/no_ads"
grep -q '"controls.throw": *"Space,Down|a"' "$DATA/prefs.json" ||
  fail "reset did not store the defaults: $(cat "$DATA/prefs.json")"
play old2 --scene Gameplay --level 8 --resources "$tests/fixtures/gameplay" --script "$work/old.txt"
[ "$(count old2 hook.throw)" -eq 2 ] || fail "after the reset Space and Down do not throw"
pass
