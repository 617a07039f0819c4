#!/usr/bin/env bash
# The save file across runs of the real binary: a fresh data folder gets the new record at once,
# readable with the standard openssl and base64 tools; the next run loads what is there; garbage
# gives the new record, is moved aside, and nothing crashes.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init save_file_cycle "$@"
file="$DATA/PlayerData.xml"

# A short headless run on the data folder (no script: it quits after half a second).
run() { play "$1" --quiet --max-seconds 0.5; }

# 1. A fresh data folder: the file is written in the first frame, private to the player.
run t1
[ -f "$file" ] || fail "no save file after the first run"
[ "$(stat -c %a "$DATA")" = 700 ] || fail "the data folder is not private"
first_save=$(line t1 2)  # after the trace's own first line, its start
grep -q '"ev":"save"' <<< "$first_save" || fail "the first thing the game does is not the save: $first_save"
grep -q "\"path\":\"$file\"" <<< "$first_save" || fail "save event names another path"
LC_ALL=C grep -q '[^A-Za-z0-9+/=]' "$file" && fail "the file holds more than Base64 characters"
[ $(($(stat -c %s "$file") % 4)) -eq 0 ] || fail "the file length is not a multiple of 4"
save_xml > "$work/got.xml"
cmp -s "$work/got.xml" "$fixtures/fresh.xml" ||
  fail "not the document of a new record: $(diff "$fixtures/fresh.xml" "$work/got.xml")"

# 2. The next run loads what it finds (and writes it back unchanged when it quits).
sed -e 's|<GEM>20</GEM>|<GEM>777</GEM>|' \
  -e 's|  <LIST_STAR />|  <LIST_STAR>\n    <int>3</int>\n    <int>1</int>\n  </LIST_STAR>|' \
  "$fixtures/fresh.xml" > "$work/mine.xml"
encipher < "$work/mine.xml" > "$file"
run t2
save_xml > "$work/got2.xml"
cmp -s "$work/got2.xml" "$work/mine.xml" ||
  fail "the second run did not keep the loaded record: $(diff "$work/mine.xml" "$work/got2.xml")"
[ "$(count t2 save)" -eq 1 ] || fail "an existing file was written at start-up"
tail -n 2 "$work/t2.jsonl" | head -n 1 | grep -q '"ev":"save"' || fail "the second run did not save as it quit"

# 3. Garbage: the new record, the file moved aside, no crash.
printf 'definitely not a save file' > "$file"
run t3
[ "$(cat "$file.unreadable")" = 'definitely not a save file' ] || fail "the unreadable file was not kept aside"
save_xml > "$work/got3.xml"
cmp -s "$work/got3.xml" "$fixtures/fresh.xml" || fail "garbage did not give the new record"
[ "$(count t3 log text~'was moved aside')" -eq 1 ] || fail "moving aside is not logged exactly once"
passphrase=$(sed -n 's/.*"save_passphrase"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$resources/settings.json")
grep -q "$passphrase" "$work"/t*.jsonl && fail "the passphrase reached the log"
pass
