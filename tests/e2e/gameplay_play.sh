#!/usr/bin/env bash
# Two levels played headless from a direct start, the way a player would with the mouse.
#
# 1. Fixture level 8 (two gold items straight below the winch, one below the other): close the
#    target board, throw as soon as the hook may move, and again when the swing next passes
#    straight down. Both catches score, the last one ends the level, and the win popup follows
#    1.5 s later; the trace shows every step in order.
# 2. Fixture level 3 (two TNT 1.5 apart with items around them): use a clock, throw into the
#    first TNT (the chain takes the second TNT and the item near it, and spares the two items
#    exactly 2.0 away), throw a bomb at the hook coming home, pause and resume.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init gameplay_play "$@"
levels="$tests/fixtures/gameplay"

cat > "$work/win.txt" <<'SCRIPT'
wait 0.5
screenshot start.png
wait 0.6
press buDone
wait 0.5
tap-world 0 -2
wait 0.2
screenshot throw.png
wait 0.4
screenshot grab.png
wait 2.6
tap-world 0 -2
wait 6
quit
SCRIPT
SEED=3 FPS=60 play win --quiet --resources "$levels" --scene Gameplay --level 8

cat > "$work/tnt.txt" <<'SCRIPT'
wait 1.1
press buDone
wait 0.5
press buSupport_Time
tap-world 0 -2
wait 0.7
press buSupport_Bomb
wait 1.8
press buPause
wait 0.5
press buResume
wait 0.5
quit
SCRIPT
SEED=3 FPS=60 play tnt --quiet --resources "$levels" --scene Gameplay --level 3

t() { field "$(line "$1" "$2")" "${3:-t}"; }
# lines RUN EV: the run's EV events, one a line
lines() { grep "\"ev\":\"$2\"" "$work/$1.jsonl" || true; }
# all_values RUN EV KEY WANTED: fails unless the run's EV events carry exactly WANTED as KEY, in order
all_values() {
  local got
  got=$(lines "$1" "$2" | while IFS= read -r l; do field "$l" "$3"; done | tr '\n' ' ')
  [ "$got" = "$4 " ] || fail "$1: $2 $3 values are '$got', not '$4'"
}

# --- The won level ---------------------------------------------------------------------------
n=0
for step in level "popup.show popup=target" "status status=playing" hook.throw hook.grab hook.home \
  "bus event=OnUpdateScore" hook.throw hook.grab hook.home "bus event=OnUpdateScore" \
  "status status=win" "bus event=OnWin" "popup.show popup=win" "status status=pausing"; do
  # shellcheck disable=SC2086
  n=$(need win "$n" $step)
done
level=$(line win "$(need win 0 level)")
[ "$(field "$level" number) $(field "$level" time) $(field "$level" total_items) $(field "$level" total_value)" = "8 60 2 200" ] ||
  fail "level line $level"
all_values win hook.grab value "100 100"
all_values win hook.home value "100 100"
lines win hook.throw | while IFS= read -r l; do
  awk -v a="$(field "$l" angle)" 'BEGIN { exit !(a <= 3 && a >= -3) }' || fail "a throw was not straight down: $l"
done
[ "$(count win bus event=OnUpdateScore)" -eq 2 ] && [ "$(count win bus event=OnUpdateScore score=100)" -eq 2 ] ||
  fail "scores posted: $(lines win bus | grep OnUpdateScore)"
for s in sfx_throw_hook sfx_value_normal sfx_push ui_coin ui_win; do
  [ "$(count win sound sound=$s)" -ge 1 ] || fail "no $s played"
done
won=$(need win 0 status status=win)
popup=$(need win 0 popup.show popup=win)
awk -v a="$(t win "$won")" -v b="$(t win "$popup")" 'BEGIN { d = b - a - 1.5; exit !(d <= 1/60 + 1e-3 && -d <= 1/60 + 1e-3) }' ||
  fail "the win popup came at $(t win "$popup") after the win at $(t win "$won"), not 1.5 s later"
[ "$(count win music.play)" -ge 1 ] || fail "no music played"
for shot in start throw grab; do
  [ -f "$work/shots/win/$shot.png" ] && [ "$(stat -c %s "$work/shots/win/$shot.png")" -ge 10000 ] ||
    fail "screenshot $shot.png missing or empty"
done

# --- TNT, clock, bomb, pause -----------------------------------------------------------------
[ "$(count tnt clock)" -eq 1 ] || fail "clock lines: $(lines tnt clock)"
clock=$(line tnt "$(need tnt 0 clock)")
awk -v left="$(field "$clock" time_left)" -v at="$(field "$clock" t)" \
  'BEGIN { d = left - (60 - (at - 1.1) + 15); exit !(d <= 0.05 && -d <= 0.05) }' || fail "clock line $clock"
[ "$(count tnt hook.grab)" -eq 1 ] && [ "$(count tnt hook.grab item=tnt value=0)" -eq 1 ] ||
  fail "grab lines: $(lines tnt hook.grab)"
blasts=$(lines tnt tnt | while IFS= read -r l; do
  awk -v x="$(field "$l" x)" -v y="$(field "$l" y)" 'function r(v, s) { s = sprintf("%.3f", v)
    return s == "-0.000" ? "0.000" : s } BEGIN { printf "(%s,%s)", r(x), r(y) }'
done)
[ "$blasts" = "(0.000,0.000)(0.000,-1.500)" ] || fail "blasts $blasts"
[ "$(count tnt bus event=OnTntExplosion)" -eq 2 ] || fail "two TNT blasts should be posted"
[ "$(count tnt bomb.throw)" -eq 1 ] && [ "$(count tnt bomb.hit)" -eq 1 ] ||
  fail "the bomb was not thrown and did not arrive once"
awk -v a="$(t tnt "$(need tnt 0 bomb.throw)")" -v b="$(t tnt "$(need tnt 0 bomb.hit)")" \
  -v c="$(t tnt "$(need tnt 0 hook.home)")" 'BEGIN { exit !(a < b && b < c) }' ||
  fail "the bomb should reach the hook on its way home"
all_values tnt hook.home value "0"
[ "$(count tnt popup.show popup=pause)" -ge 1 ] && [ "$(count tnt popup.hide popup=pause)" -ge 1 ] ||
  fail "pause was not shown and hidden"
all_values tnt status status "playing pausing playing"
[ "$(count tnt sound sound=sfx_explosion)" -eq 3 ] || fail "two blasts and a bomb should sound three explosions"
pass
