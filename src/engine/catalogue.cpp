/*
 * Turns the bytes of a compiled gettext catalogue into a map from original text to translation.
 * parse settles the byte order from the magic word, checks that both string tables fit, then
 * copies the texts pair by pair; one bad entry gives up the whole result. The map owns its
 * strings, so the input bytes need not outlive parse.
 */
#include "engine/catalogue.hpp"

#include <cstdint>

namespace engine {
namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

// Does no bounds check, so callers first prove that four bytes at `at` exist. Bytes de 12 04 95
// give 0x950412de unswapped and 0xde120495 swapped.
uint32_t readWord(std::string_view bytes, size_t at, bool swapped) {
  uint32_t w = 0;
  for (int i = 0; i < 4; ++i) {
    auto byte = static_cast<uint8_t>(bytes[at + i]);
    w |= static_cast<uint32_t>(byte) << (swapped ? 8 * (3 - i) : 8 * i);
  }
  return w;
}

}  // namespace

std::optional<Catalogue> Catalogue::parse(std::string_view bytes, std::string* why) {
  auto fail = [why](const char* reason) -> std::optional<Catalogue> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (bytes.size() < 28) return fail("shorter than a catalogue's header");
  uint32_t magic = readWord(bytes, 0, false);
  if (magic != kMagic && magic != kMagicSwapped) return fail("not a gettext catalogue");
  bool swapped = magic == kMagicSwapped;
  if (readWord(bytes, 4, swapped) >> 16 != 0)
    return fail("a catalogue revision this game does not read");
  uint64_t count = readWord(bytes, 8, swapped);
  uint64_t originals = readWord(bytes, 12, swapped);
  uint64_t translations = readWord(bytes, 16, swapped);
  // Each table takes 8 bytes per entry. The sums are in 64 bits, so 32-bit fields from the file
  // cannot wrap round and pass.
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
    return fail("its string tables run past its end");
  // A string of the table at `table`, entry `i`: its length, then its offset.
  auto string = [&](uint64_t table, uint64_t i, std::string_view& out) {
    uint64_t length = readWord(bytes, table + 8 * i, swapped);
    uint64_t offset = readWord(bytes, table + 8 * i + 4, swapped);
    if (offset + length > bytes.size()) return false;
    out = bytes.substr(offset, length);
    return true;
  };
  Catalogue catalogue;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view original, translation;
    if (!string(originals, i, original) || !string(translations, i, translation))
      return fail("a string runs past its end");
    if (original.empty()) continue;  // the header: who made it, its character set
    // Plural forms hold several texts parted by NULs; the first is the singular.
    original = original.substr(0, original.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    // Untranslated texts are left out, so find gives null for them; emplace keeps the first of
    // repeated originals.
    if (!translation.empty()) catalogue.entries_.emplace(original, translation);
  }
  return catalogue;
}

const std::string* Catalogue::find(std::string_view original) const {
  auto it = entries_.find(std::string(original));
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
