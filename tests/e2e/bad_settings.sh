#!/usr/bin/env bash
# Settings files with bad values, laid over the game's own: each is named in a clear log line
# (file and key, never the passphrase itself), the game starts and plays, and the player's save
# file is never harmed. Without a usable passphrase the save file can be neither read nor written,
# so it is left exactly as it was; a bad store prefix or ad timing falls back to the default.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_settings "$@"
pass_real=$(sed -n 's/.*"save_passphrase"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$resources/settings.json")

# run_case NAME: menu, a level started and left, on the overlay $work/NAME (ads off unless the
# overlay has an ads.json of its own)
run_case() {
  [ -f "$work/$1/ads.json" ] || cp "$fixtures/no_ads/ads.json" "$work/$1/"
  rm -rf "$DATA"
  seed_progress
  cp "$DATA/PlayerData.xml" "$work/before.sav"
  {
    printf 'wait 2.5\npress buPlay\nwait 0.2\npress buDiscovery\nwait 1\npress level_1\nwait 0.3\n'
    printf 'press shop/buReady\nwait 2\npress target/buDone\n'
    taps 4 0.5
    printf 'press buPause\nwait 0.2\npress pause/buMenu\nwait 1.5\nquit\n'
  } > "$work/$1.txt"
  play "$1" --resources "$work/$1"
  need "$1" 0 level number=1 > /dev/null
  need "$1" 0 hook.throw > /dev/null
  grep -q "$pass_real" "$work/$1.jsonl" "$work/$1.log" && fail "$1: the passphrase reached the log"
  return 0
}
# untouched NAME: the save file is byte for byte what it was, and was never written
untouched() {
  cmp -s "$DATA/PlayerData.xml" "$work/before.sav" || fail "$1: the save file was changed"
  [ "$(count "$1" save)" -eq 0 ] || fail "$1: the game wrote the save file"
  [ ! -e "$DATA/PlayerData.xml.unreadable" ] || fail "$1: the save file was moved aside"
  need "$1" 0 board gems=20 > /dev/null  # a new record in play, in memory only
}

mkdir -p "$work/short_passphrase"
sed 's/"save_passphrase"[[:space:]]*:[[:space:]]*"[^"]*"/"save_passphrase": "tooshort42"/' \
  "$resources/settings.json" > "$work/short_passphrase/settings.json"
run_case short_passphrase
logged short_passphrase error "field 'save_passphrase' must be 21 ASCII characters"
logged short_passphrase error "progress is neither loaded nor saved this run"
untouched short_passphrase

mkdir -p "$work/upper_passphrase"
sed 's/"save_passphrase"[[:space:]]*:[[:space:]]*"\([a-z]\)/"save_passphrase": "Q/' \
  "$resources/settings.json" > "$work/upper_passphrase/settings.json"
run_case upper_passphrase
logged upper_passphrase error "field 'save_passphrase' must be 21 ASCII characters, 13 lowercase letters"
untouched upper_passphrase

mkdir -p "$work/not_json"
printf 'save_passphrase = "%s"\n' "$pass_real" > "$work/not_json/settings.json"
run_case not_json
logged not_json error "settings.json: not valid JSON"
untouched not_json

# Values with a safe default: the progress is read and saved as always.
mkdir -p "$work/bad_defaults"
sed 's|"store_page_prefix"[[:space:]]*:[[:space:]]*"[^"]*"|"store_page_prefix": 42|' \
  "$resources/settings.json" > "$work/bad_defaults/settings.json"
sed 's/^}$/, "display": { "interstitial_seconds": "long" } }/' "$fixtures/no_ads/ads.json" \
  > "$work/bad_defaults/ads.json"
run_case bad_defaults
logged bad_defaults warn "field 'store_page_prefix' is not a text"
logged bad_defaults warn "field 'display.interstitial_seconds'"
need bad_defaults 0 board gems=321 > /dev/null
kept_progress bad_defaults
[ "$(count bad_defaults save)" -ge 1 ] || fail "bad_defaults: the progress was not saved"
pass
