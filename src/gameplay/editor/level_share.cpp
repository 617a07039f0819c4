/*
 * Turns a level layout into one line of text and takes levels from outside back in. Both import
 * paths meet in fromLevelJson: a pasted line is first trimmed, matched against its marker and
 * version, checked against its sum and decoded, and then treated like the text of a level file.
 * There the size, the JSON, the limits and at last parseLevelLayout are tried in turn, and the
 * first failure ends the import. Each refusal passes through one helper, which logs the reason and
 * hands it back with no level.
 */
#include "gameplay/editor/level_share.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "gameplay/editor/level_editor.hpp"
#include "gameplay/level_writer.hpp"
#include "player/the_encryption_manager.hpp"

namespace gameplay::editor {
namespace {

using Json = nlohmann::json;
using Base64 = player::TheEncryptionManager;

constexpr std::string_view kMagic = "TWL";
constexpr int kVersion = 1;
// Counted in bytes. It bounds an item's name and also cuts an unknown kind when a message quotes
// it.
constexpr size_t kLongestName = 40;
constexpr float kFarthest = 10.0f;  // world units from the middle; the field is ±2.85 by ±5
constexpr int kLongestTime = 3600;

// Each byte is mixed in before the multiplication, and unsigned arithmetic wraps at 32 bits.
// Reading the bytes as unsigned char matters: a signed one of 0x80 or above would be widened with
// its sign and change the sum. Empty text gives the starting value, 811c9dc5 in hex.
uint32_t fnv1a(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

// The warning is written before `why` is moved into the result; the other order would log a
// moved-from string.
Imported refused(std::string why) {
  engine::log::warn("level import refused: " + why);
  return {std::nullopt, std::move(why)};
}

bool oneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

/// The limits of an outside level beyond the file format's own checks; "" when it keeps them.
std::string outsideLimits(const Json& doc) {
  if (!doc.is_object()) return "it is not a level (no JSON object)";
  // An unknown field refuses the whole level instead of being dropped. Only the first 20 bytes of
  // its name are quoted, so an outside text cannot make the message long.
  for (const auto& [key, value] : doc.items())
    if (!oneOf(key, {"time", "random_background", "background", "items"}))
      return fmt::format("it has a field the game does not know ('{}')", key.substr(0, 20));
  // Both ends are allowed: 1 and 3600 pass, 0 and 3601 do not. A time that is missing or not a
  // number passes here and is left to parseLevelLayout.
  if (auto t = doc.find("time"); t != doc.end() && t->is_number() && (*t < 1 || *t > kLongestTime))
    return fmt::format("its time must be 1 to {} seconds", kLongestTime);
  // A level may leave out its background, but one that is present must be a string: anything else
  // becomes "" here and fails the test below.
  if (auto bg = doc.find("background"); bg != doc.end()) {
    const std::string picture = bg->is_string() ? bg->get<std::string>() : "";
    // The prefix is 17 characters, so the digit sits at index 17. The size is tested first, which
    // makes that index valid. "2_Background/Map03" passes; the same path ending in 07 does not.
    const bool builtIn = picture.size() == 18 && picture.starts_with("2_Background/Map0") &&
                         picture[17] >= '1' && picture[17] <= '6';
    if (!builtIn) return "its background is not one of the game's six pictures";
  }
  auto items = doc.find("items");
  if (items == doc.end() || !items->is_array()) return "it has no list of items";
  // Counted before the loop, so an overlong list costs no work for each item. An empty list is
  // accepted.
  if (items->size() > LevelEditor::kMostItems)
    return fmt::format("it has {} items; a level holds at most {}", items->size(),
                       LevelEditor::kMostItems);
  for (size_t i = 0; i < items->size(); ++i) {
    const Json& item = (*items)[i];
    // Messages count items from 1, so index 0 is reported as "item 1".
    const std::string which = fmt::format("item {}", i + 1);
    if (!item.is_object()) return which + " is not an item";
    for (const auto& [key, value] : item.items())
      if (!oneOf(key, {"definition", "x", "y", "name", "swims", "swim_speed", "flip", "active"}))
        return fmt::format("{} has a field the game does not know ('{}')", which,
                           key.substr(0, 20));
    auto def = item.find("definition");
    if (def == item.end() || !def->is_string()) return which + " names no kind";
    const std::string kind = def->get<std::string>();
    if (std::find(kItemDefinitionNames.begin(), kItemDefinitionNames.end(), kind) ==
        kItemDefinitionNames.end())
      return fmt::format("{} is of a kind the game does not know (\"{}\")", which,
                         kind.substr(0, kLongestName));
    // A coordinate that is absent or not a number is not judged here; exactly 10 or -10 still
    // passes.
    for (const char* axis : {"x", "y"}) {
      auto v = item.find(axis);
      if (v != item.end() && v->is_number() &&
          !(std::fabs(v->get<double>()) <= kFarthest))  // also refuses NaN
        return fmt::format("{} lies far outside the field", which);
    }
    // A name is optional and may be empty. Its characters must lie in 0x20 to 0x7e, so control
    // characters and every byte of a multi-byte UTF-8 letter are refused.
    if (auto name = item.find("name"); name != item.end() && name->is_string()) {
      const std::string text = name->get<std::string>();
      const bool plain = std::all_of(text.begin(), text.end(),
                                     [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
      if (text.size() > kLongestName || !plain)
        return fmt::format("{} has a name longer than {} plain letters", which, kLongestName);
    }
  }
  return "";
}

}  // namespace

// The sum covers the Base64 text, not the JSON, so the reader can check it before decoding
// anything. It is padded to eight digits because fromShareText accepts no other length.
std::string shareText(const LevelLayout& layout) {
  const std::string payload = Base64::ToBase64(layoutJson(layout).dump());
  return fmt::format("{}{}.{}.{:08x}", kMagic, kVersion, payload, fnv1a(payload));
}

Imported fromLevelJson(const engine::Resources& resources, const std::string& text,
                       const std::string& file) {
  if (text.size() > kMostShareBytes)
    return refused(fmt::format("{} is too long ({} bytes; a level is at most {})", file,
                               text.size(), kMostShareBytes));
  // A level nests three deep (level, list, item); deeper text is refused while it is read.
  const auto shallow = [](int depth, Json::parse_event_t, Json&) { return depth <= 3; };
  // The final false turns parse exceptions off: malformed text yields a discarded value, which the
  // next line tests.
  Json doc = Json::parse(text, shallow, false);
  if (doc.is_discarded()) return refused(file + " is not a level (it does not read as JSON)");
  if (std::string why = outsideLimits(doc); !why.empty())
    return refused(fmt::format("{}: {}", file, why));
  // The checked document is written out again instead of passing `text` on, so parseLevelLayout
  // reads the same values that were checked, even where the text repeated a key.
  auto level = parseLevelLayout(resources, doc.dump(), file);
  if (!level) return refused(file + " holds a value the game cannot use (the log names it)");
  return {std::move(level), ""};
}

Imported fromShareText(const engine::Resources& resources, const std::string& pasted) {
  const auto first = pasted.find_first_not_of(" \t\r\n");
  const auto last = pasted.find_last_not_of(" \t\r\n");
  // Text with a non-blank character has both a first and a last one, so this single test covers
  // both positions.
  if (first == std::string::npos) return refused("The pasted text is empty");
  const std::string text = pasted.substr(first, last - first + 1);
  if (text.size() > kMostShareBytes)
    return refused(fmt::format("The pasted text is too long for a level ({} bytes)", text.size()));
  if (!text.starts_with(kMagic)) return refused("The pasted text is not a Tarnwick level");
  // Base64 has no dot, so a complete line has two: the first ends the version and the last starts
  // the sum. If both searches find the same dot, a part is missing.
  const auto dot = text.find('.');
  const auto check = text.rfind('.');
  if (dot == std::string::npos || check == dot)
    return refused("The pasted level is cut short; copy all of it again");
  // The marker has no dot, so `dot` is at least 3 and the length cannot go below zero. In "TWL1."
  // the dot is at 4, which leaves "1".
  const std::string version = text.substr(kMagic.size(), dot - kMagic.size());
  if (version != std::to_string(kVersion)) {
    // One to five digits count as a format number, so "TWL2." asks for an update, while "TWLx." is
    // reported as no level at all.
    const bool number = !version.empty() && version.size() < 6 &&
                        std::all_of(version.begin(), version.end(), ::isdigit);
    return refused(number ? fmt::format("The pasted level is of format {}; this game reads format "
                                        "{}: update the game",
                                        version, kVersion)
                          : "The pasted text is not a Tarnwick level");
  }
  const std::string payload = text.substr(dot + 1, check - dot - 1);
  const std::string sum = text.substr(check + 1);
  // Compared as text, so the digits must be lower case, as shareText writes them.
  if (sum.size() != 8 || sum != fmt::format("{:08x}", fnv1a(payload)))
    return refused("The pasted level is damaged (its check does not match); copy it again");
  auto json = Base64::FromBase64(payload);
  if (!json) return refused("The pasted level is damaged (it is not Base64); copy it again");
  return fromLevelJson(resources, *json, "The pasted level");
}

}  // namespace gameplay::editor
