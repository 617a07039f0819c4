#!/bin/bash
# The save file across runs of the real binary: a fresh data folder gets the new record at once,
# readable with the standard openssl and base64 tools; the next run loads what is there; garbage
# gives the new record, is moved aside, and nothing crashes.
set -euo pipefail
bin=$1
tests=$2
settings="$tests/../resources/settings.json"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

pass=$(sed -n 's/.*"save_passphrase"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$settings")
[ ${#pass} -eq 21 ] || fail "no passphrase of 21 characters in $settings"
key=$(printf %s "${pass:0:16}" | od -An -tx1 | tr -d ' \n')
decipher() { base64 -d "$1" | openssl enc -d -aes-128-ecb -K "$key"; }
encipher() { openssl enc -aes-128-ecb -K "$key" | base64 -w0; }

cat > "$work/fresh.xml" <<'XML'
<?xml version="1.0" encoding="utf-8"?>
<Player xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <eMode>descovery</eMode>
  <bIsFirstTime>true</bIsFirstTime>
  <iCurrentLevel>0</iCurrentLevel>
  <iCurrentScore>0</iCurrentScore>
  <LIST_STAR />
  <LUCKY_LOVER>0</LUCKY_LOVER>
  <BOMB>3</BOMB>
  <CLOCK>3</CLOCK>
  <GOLD_WATER>0</GOLD_WATER>
  <DIAMOND_WATER>0</DIAMOND_WATER>
  <ZIPPER>0</ZIPPER>
  <BOOK>0</BOOK>
  <GEM>20</GEM>
</Player>
XML

run() {  # run <trace> : a short headless run on the data folder
  "$bin" --headless --quiet --data-dir "$work/data" --max-seconds 0.5 --trace "$1" \
    || fail "the game exited with status $?"
}

# 1. A fresh data folder: the file is written in the first frame, private to the player.
run "$work/t1.jsonl"
file="$work/data/PlayerData.xml"
[ -f "$file" ] || fail "no save file after the first run"
[ "$(stat -c %a "$work/data")" = 700 ] || fail "the data folder is not private"
first_save=$(sed -n 2p "$work/t1.jsonl")  # after the trace's own first line, its start
grep -q '"ev":"save"' <<<"$first_save" || fail "the first thing the game does is not the save: $first_save"
grep -q "\"path\":\"$file\"" <<<"$first_save" || fail "save event names another path"
LC_ALL=C grep -q '[^A-Za-z0-9+/=]' "$file" && fail "the file holds more than Base64 characters"
[ $(( $(stat -c %s "$file") % 4 )) -eq 0 ] || fail "the file length is not a multiple of 4"
decipher "$file" > "$work/got.xml" || fail "openssl cannot decipher the file"
cmp -s "$work/got.xml" "$work/fresh.xml" || { diff "$work/fresh.xml" "$work/got.xml" >&2; fail "not the document of a new record"; }

# 2. The next run loads what it finds (and writes it back unchanged when it quits).
sed -e 's|<GEM>20</GEM>|<GEM>777</GEM>|' \
    -e 's|  <LIST_STAR />|  <LIST_STAR>\n    <int>3</int>\n    <int>1</int>\n  </LIST_STAR>|' \
    "$work/fresh.xml" > "$work/mine.xml"
encipher < "$work/mine.xml" > "$file"
run "$work/t2.jsonl"
decipher "$file" > "$work/got2.xml"
cmp -s "$work/got2.xml" "$work/mine.xml" || { diff "$work/mine.xml" "$work/got2.xml" >&2; fail "the second run did not keep the loaded record"; }
[ "$(grep -c '"ev":"save"' "$work/t2.jsonl")" -eq 1 ] || fail "an existing file was written at start-up"
tail -n2 "$work/t2.jsonl" | head -n1 | grep -q '"ev":"save"' || fail "the second run did not save as it quit"

# 3. Garbage: the new record, the file moved aside, no crash.
printf 'definitely not a save file' > "$file"
run "$work/t3.jsonl"
[ "$(cat "$file.unreadable")" = 'definitely not a save file' ] || fail "the unreadable file was not kept aside"
decipher "$file" > "$work/got3.xml"
cmp -s "$work/got3.xml" "$work/fresh.xml" || fail "garbage did not give the new record"
[ "$(grep -c 'was moved aside' "$work/t3.jsonl")" -eq 1 ] || fail "moving aside is not logged exactly once"
grep -q "$pass" "$work"/t*.jsonl && fail "the passphrase reached the log"
echo "save file cycle: ok"
