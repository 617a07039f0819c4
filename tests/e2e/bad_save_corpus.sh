#!/usr/bin/env bash
# Every save file of the fuzzer's corpus, found in the data folder at start-up: the game starts,
# runs and quits cleanly with each. A file it can read is loaded and written back as a well-formed
# record; one it cannot is named in one warning, kept aside byte for byte as
# PlayerData.xml.unreadable, and replaced by a new record, so nothing the player had is destroyed.
set -euo pipefail
source "$2/fixtures/e2e/lib.sh"
e2e_init bad_save_corpus "$@"
corpus="$tests/../fuzz/corpus/save_file"
[ -d "$corpus" ] || fail "no corpus at $corpus"
# The corpus is enciphered with a passphrase of its own: the game gets it through a settings file
# laid over its own, so the files are read as a player's would be.
pass_fuzz=$(sed -n 's/.*kFuzzPassphrase = "\([a-z0-9]*\)".*/\1/p' "$tests/../fuzz/save_file_fuzz.cpp")
[ ${#pass_fuzz} -eq 21 ] || fail "no passphrase of the corpus in fuzz/save_file_fuzz.cpp"
mkdir -p "$work/corpus_key"
sed "s/\"save_passphrase\"[[:space:]]*:[[:space:]]*\"[^\"]*\"/\"save_passphrase\": \"$pass_fuzz\"/" \
  "$resources/settings.json" > "$work/corpus_key/settings.json"
export SETTINGS="$work/corpus_key/settings.json"

elements='eMode bIsFirstTime iCurrentLevel iCurrentScore LIST_STAR LUCKY_LOVER BOMB CLOCK GOLD_WATER DIAMOND_WATER ZIPPER BOOK GEM'
loaded=0
aside=0
n=0
for file in "$corpus"/*; do
  [ -f "$file" ] || continue
  n=$((n + 1))
  run="file$n"
  rm -rf "$DATA"
  mkdir -p "$DATA"
  cp "$file" "$DATA/PlayerData.xml"
  echo 'expect-none log level=error' > "$work/$run.txt"
  play "$run" --max-seconds 0.1 --resources "$work/corpus_key" || fail "$(basename "$file"): the game did not run cleanly"
  # What is on disk now is always a record the game can read, with every field in order.
  got=$(save_xml | sed -n 's|^  <\([A-Za-z_][A-Za-z_]*\)[ />].*|\1|p' | tr '\n' ' ' | sed 's/ $//')
  [ "$got" = "$elements" ] || fail "$(basename "$file"): the file left holds '$got'"
  if [ "$(count "$run" log text~'was moved aside')" -ge 1 ]; then
    aside=$((aside + 1))
    cmp -s "$file" "$DATA/PlayerData.xml.unreadable" || fail "$(basename "$file"): not kept aside byte for byte"
    [ "$(count "$run" log level=warn text~'SERIALZER: ')" -eq 2 ] ||
      fail "$(basename "$file"): not one line for the unreadable file and one for moving it"
    cmp -s <(save_xml) "$fixtures/fresh.xml" || fail "$(basename "$file"): not replaced by a new record"
  else
    loaded=$((loaded + 1))
    [ ! -e "$DATA/PlayerData.xml.unreadable" ] || fail "$(basename "$file"): loaded, yet moved aside"
    # A value out of what play can make (negative gems, seven stars) is held to its range and
    # said, a missing element takes its default and is said; nothing else is worth a warning.
    held=$(count "$run" log level=warn text~'; it is read as')
    [ "$(count "$run" log level=warn)" -eq "$held" ] || fail "$(basename "$file"): loaded with warnings"
  fi
done
[ "$n" -ge 1 ] || fail "the corpus is empty"
# The corpus holds both kinds; a change that made every file unreadable (or none) is a fault.
[ "$loaded" -ge 1 ] && [ "$aside" -ge 1 ] || fail "of $n files, $loaded loaded and $aside were unreadable"
echo "bad_save_corpus: $n files, $loaded loaded, $aside kept aside"
pass
