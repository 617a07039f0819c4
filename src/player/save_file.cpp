#include "player/save_file.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <limits>
#include <pugixml.hpp>

#include "engine/log.hpp"
#include "player/rewards.hpp"
#include "player/the_encryption_manager.hpp"

namespace player {
namespace {

using MODE = ThePlayerDataManager::MODE;

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

/// A decimal 32-bit integer with an optional sign, blanks around it allowed.
bool parseInt(std::string_view text, int32_t& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool parseBool(std::string_view text, bool& out) {
  text = trim(text);
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

void addValue(pugi::xml_node parent, const char* name, std::string_view value) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(value.data(), value.size());
}

void addInt(pugi::xml_node parent, const char* name, int32_t value) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;  // invariant decimal
  addValue(parent, name, std::string_view(digits, static_cast<size_t>(end - digits)));
}

/// A list of texts, one `string` child each; nothing at all for an empty list.
void addTexts(pugi::xml_node parent, const char* name, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  auto list = parent.append_child(name);
  for (const auto& t : texts) addValue(list, "string", t);
}

/// The `string` children of a list element, at most the last `most`, each at most 128 bytes.
std::vector<std::string> readTexts(pugi::xml_node list, size_t most) {
  std::vector<std::string> texts;
  for (auto item : list.children("string")) {
    std::string_view t = trim(item.child_value());
    if (!t.empty() && t.size() <= 128) texts.emplace_back(t);
  }
  if (texts.size() > most) texts.erase(texts.begin(), texts.end() - static_cast<long>(most));
  return texts;
}

/// Holds a loaded value to the range play can give it, saying so when it was outside.
void holdInRange(const char* name, int32_t& value, int32_t low, int32_t high) {
  int32_t held = std::clamp(value, low, high);
  if (held == value) return;
  engine::log::warn(fmt::format("SERIALZER: the saved {} of {} is out of range; it is read as {}",
                                name, value, held));
  value = held;
}

/// Collects the document's text straight into a string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
};

}  // namespace

std::string SerializePlayer(const Player& record) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("Player");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  addValue(root, "eMode", core::nameOf(record.eMode));
  addValue(root, "bIsFirstTime", record.bIsFirstTime ? "true" : "false");
  addInt(root, "iCurrentLevel", record.iCurrentLevel);
  addInt(root, "iCurrentScore", record.iCurrentScore);
  auto stars = root.append_child("LIST_STAR");
  for (int32_t s : record.LIST_STAR) addInt(stars, "int", s);
  addInt(root, "LUCKY_LOVER", record.LUCKY_LOVER);
  addInt(root, "BOMB", record.BOMB);
  addInt(root, "CLOCK", record.CLOCK);
  addInt(root, "GOLD_WATER", record.GOLD_WATER);
  addInt(root, "DIAMOND_WATER", record.DIAMOND_WATER);
  addInt(root, "ZIPPER", record.ZIPPER);
  addInt(root, "BOOK", record.BOOK);
  addInt(root, "GEM", record.GEM());
  addTexts(root, "LIST_CREDITED_PURCHASE", record.LIST_CREDITED_PURCHASE);
  addTexts(root, "LIST_PENDING_REWARD", record.LIST_PENDING_REWARD);
  StringWriter out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return std::move(out.text);
}

std::optional<Player> ParsePlayer(std::string_view xml, std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<Player> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  pugi::xml_document doc;
  // Default parsing: no external entities are ever fetched or expanded.
  auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    return fail(fmt::format("not XML ({} at byte {})", parsed.description(), parsed.offset));
  auto root = doc.document_element();
  if (std::string_view(root.name()) != "Player")
    return fail(fmt::format("the root element is '{}', not 'Player'", root.name()));

  Player record;
  for (auto node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    std::string_view name = node.name();
    std::string_view text = node.child_value();
    auto badValue = [&] { return fail(fmt::format("element {} holds '{}'", name, text)); };
    auto intField = [&](int32_t& field) { return parseInt(text, field); };
    if (name == "eMode") {
      auto mode = core::fromName<MODE>(trim(text));
      if (!mode) return badValue();
      record.eMode = *mode;
    } else if (name == "bIsFirstTime") {
      if (!parseBool(text, record.bIsFirstTime)) return badValue();
    } else if (name == "iCurrentLevel") {
      if (!intField(record.iCurrentLevel)) return badValue();
    } else if (name == "iCurrentScore") {
      if (!intField(record.iCurrentScore)) return badValue();
    } else if (name == "LIST_STAR") {
      std::vector<int32_t> stars;
      for (auto item : node.children("int")) {
        int32_t s = 0;
        if (!parseInt(item.child_value(), s))
          return fail(fmt::format("a LIST_STAR entry holds '{}'", item.child_value()));
        stars.push_back(s);
      }
      record.LIST_STAR = std::move(stars);
    } else if (name == "LUCKY_LOVER") {
      if (!intField(record.LUCKY_LOVER)) return badValue();
    } else if (name == "BOMB") {
      if (!intField(record.BOMB)) return badValue();
    } else if (name == "CLOCK") {
      if (!intField(record.CLOCK)) return badValue();
    } else if (name == "GOLD_WATER") {
      if (!intField(record.GOLD_WATER)) return badValue();
    } else if (name == "DIAMOND_WATER") {
      if (!intField(record.DIAMOND_WATER)) return badValue();
    } else if (name == "ZIPPER") {
      if (!intField(record.ZIPPER)) return badValue();
    } else if (name == "BOOK") {
      if (!intField(record.BOOK)) return badValue();
    } else if (name == "GEM") {
      int32_t gems = 0;
      if (!intField(gems)) return badValue();
      record.GEM(gems);
    } else if (name == "LIST_CREDITED_PURCHASE") {
      record.LIST_CREDITED_PURCHASE = readTexts(node, Player::kMostCredited);
    } else if (name == "LIST_PENDING_REWARD") {
      record.LIST_PENDING_REWARD = readTexts(node, Player::kMostCredited);
      std::erase_if(record.LIST_PENDING_REWARD,
                    [](const std::string& id) { return !IsReward(id); });
    }
    // Elements of other names belong to no field and are skipped.
  }
  // Counts play never makes negative, and stars 0 to 3.
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  holdInRange("iCurrentLevel", record.iCurrentLevel, 0, kMost);
  holdInRange("iCurrentScore", record.iCurrentScore, 0, kMost);
  for (int32_t& s : record.LIST_STAR) holdInRange("LIST_STAR entry", s, 0, 3);
  for (int32_t* counter : {&record.LUCKY_LOVER, &record.BOMB, &record.CLOCK, &record.GOLD_WATER,
                           &record.DIAMOND_WATER, &record.ZIPPER, &record.BOOK})
    holdInRange("support item count", *counter, 0, kMost);
  int32_t gems = record.GEM();
  holdInRange("GEM", gems, 0, kMost);
  record.GEM(gems);
  return record;
}

std::optional<std::string> EncodeSaveFile(const Player& record, std::string_view passphrase) {
  return TheEncryptionManager::EncryptData(SerializePlayer(record), passphrase);
}

std::optional<Player> DecodeSaveFile(std::string_view bytes, std::string_view passphrase,
                                     std::string* why) {
  auto xml = TheEncryptionManager::DecryptData(bytes, passphrase);
  if (!xml) {
    if (why)
      *why = TheEncryptionManager::FromBase64(bytes)
                 ? "does not decipher (another key, a cut file or bad padding)"
                 : "not Base64 text";
    return std::nullopt;
  }
  return ParsePlayer(*xml, why);
}

}  // namespace player
