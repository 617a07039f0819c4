#include "player/save_file.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "player/rewards.hpp"
#include "player/support_counters.hpp"
#include "player/the_encryption_manager.hpp"

namespace player {
namespace {

using MODE = ThePlayerDataManager::MODE;

// The result is a view into the same characters, so the text passed in must outlive it.
std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Only these four lowercase spellings count; for another text `out` keeps its value.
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

// The value becomes a text child of the element, and pugixml escapes characters such as & and <
// when the document is saved.
void setValue(pugi::xml_node element, std::string_view value) {
  element.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
}

void setInt(pugi::xml_node element, int32_t value) {
  // The longest value, -2147483648, takes 11 characters. to_chars writes no terminating zero, so
  // the length comes from the end pointer it returns.
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;  // invariant decimal
  setValue(element, std::string_view(digits, static_cast<size_t>(end - digits)));
}

/// A list of texts, one `string` child each.
void writeTexts(pugi::xml_node element, const std::vector<std::string>& texts) {
  for (const auto& t : texts) setValue(element.append_child("string"), t);
}

/// The `string` children of a list element, at most the last `most`, each at most 128 bytes.
std::vector<std::string> readTexts(pugi::xml_node list, size_t most) {
  std::vector<std::string> texts;
  for (auto item : list.children("string")) {
    std::string_view t = trim(item.child_value());
    // A blank or overlong text is skipped without failing the load, unlike a bad number.
    if (!t.empty() && t.size() <= 128) texts.emplace_back(t);
  }
  // The front of the list goes first: with five texts and `most` at 3, the first two are dropped.
  if (texts.size() > most) texts.erase(texts.begin(), texts.end() - static_cast<long>(most));
  return texts;
}

/// A saved count: a decimal integer of any length with an optional sign, blanks around it
/// allowed, held to [low, high] (one log line naming `name` when it was outside, however far: a
/// number too long for any integer is still a number, and crafted data loads as sane progress).
/// False for a text that is no number.
bool readCount(const char* name, std::string_view text, int32_t& out, int32_t low, int32_t high) {
  text = trim(text);
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '+' || negative)) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  int64_t value = 0;
  auto [end, ec] =
      std::from_chars(text.data() + (text.front() == '+'), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) value = negative ? INT64_MIN : INT64_MAX;
  const int32_t held = static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
  if (ec == std::errc::result_out_of_range || held != value)
    engine::log::warn(fmt::format("SERIALZER: the saved {} of {} is out of range; it is read as {}",
                                  name, text, held));
  out = held;
  return true;
}

constexpr int32_t kMostCount = std::numeric_limits<int32_t>::max();

/// One element of the document: how a record fills it and how it fills a record. `read` is
/// false for a text that is not valid for the field (and may say why in `why`).
struct Field {
  // Serves as the element name when writing and as the key matched when reading, so changing it
  // makes existing saves lose that field.
  const char* name;
  void (*write)(pugi::xml_node element, const Player& record);
  bool (*read)(pugi::xml_node element, Player& record, std::string& why);
  /// Written only when this says so; the lists a fresh record leaves out of the file.
  bool (*present)(const Player& record) = nullptr;
};

/// A count play never makes negative.
template <int32_t Player::*Member>
constexpr Field intField(const char* name) {
  return {name, [](pugi::xml_node e, const Player& r) { setInt(e, r.*Member); },
          [](pugi::xml_node e, Player& r, std::string&) {
            return readCount(e.name(), e.child_value(), r.*Member, 0, kMostCount);
          }};
}

void writeStars(pugi::xml_node element, const Player& record) {
  for (int32_t s : record.LIST_STAR) setInt(element.append_child("int"), s);
}

bool readStars(pugi::xml_node element, Player& record, std::string& why) {
  std::vector<int32_t> stars;
  for (auto item : element.children("int")) {
    int32_t s = 0;
    if (!readCount("LIST_STAR entry", item.child_value(), s, 0, 3)) {
      why = fmt::format("a LIST_STAR entry holds '{}'", item.child_value());
      return false;
    }
    stars.push_back(s);
  }
  record.LIST_STAR = std::move(stars);
  return true;
}

/// The record's fields before its support items, in the order the file holds them.
const Field kFieldsBefore[] = {
    {"eMode", [](pugi::xml_node e, const Player& r) { setValue(e, core::nameOf(r.eMode)); },
     [](pugi::xml_node e, Player& r, std::string&) {
       auto mode = core::fromName<MODE>(trim(e.child_value()));
       if (mode) r.eMode = *mode;
       return mode.has_value();
     }},
    {"bIsFirstTime",
     [](pugi::xml_node e, const Player& r) { setValue(e, r.bIsFirstTime ? "true" : "false"); },
     [](pugi::xml_node e, Player& r, std::string&) {
       return parseBool(e.child_value(), r.bIsFirstTime);
     }},
    intField<&Player::iCurrentLevel>("iCurrentLevel"),
    intField<&Player::iCurrentScore>("iCurrentScore"),
    {"LIST_STAR", writeStars, readStars},
};

/// The support items' counters, as their table names them (element names are literals).
template <size_t... I>
std::vector<Field> counterFields(std::index_sequence<I...>) {
  return {intField<kSupportCounters[I].counter>(kSupportCounters[I].saveName.data())...};
}

/// The record's fields after its support items.
const Field kFieldsAfter[] = {
    {"GEM", [](pugi::xml_node e, const Player& r) { setInt(e, r.GEM()); },
     [](pugi::xml_node e, Player& r, std::string&) {
       int32_t gems = 0;
       if (!readCount("GEM", e.child_value(), gems, 0, kMostCount)) return false;
       r.GEM(gems);
       return true;
     }},
    {"LIST_CREDITED_PURCHASE",
     [](pugi::xml_node e, const Player& r) { writeTexts(e, r.LIST_CREDITED_PURCHASE); },
     [](pugi::xml_node e, Player& r, std::string&) {
       r.LIST_CREDITED_PURCHASE = readTexts(e, Player::kMostCredited);
       return true;
     },
     [](const Player& r) { return !r.LIST_CREDITED_PURCHASE.empty(); }},
    {"LIST_PENDING_REWARD",
     [](pugi::xml_node e, const Player& r) { writeTexts(e, r.LIST_PENDING_REWARD); },
     [](pugi::xml_node e, Player& r, std::string&) {
       r.LIST_PENDING_REWARD = readTexts(e, Player::kMostCredited);
       std::erase_if(r.LIST_PENDING_REWARD, [](const std::string& id) { return !IsReward(id); });
       return true;
     },
     [](const Player& r) { return !r.LIST_PENDING_REWARD.empty(); }},
};

/// The record's fields in the order the file holds them; both directions read this table.
const std::vector<Field> kFields = [] {
  std::vector<Field> all(std::begin(kFieldsBefore), std::end(kFieldsBefore));
  auto counters = counterFields(std::make_index_sequence<std::size(kSupportCounters)>());
  all.insert(all.end(), counters.begin(), counters.end());
  all.insert(all.end(), std::begin(kFieldsAfter), std::end(kFieldsAfter));
  return all;
}();

/// Collects the document's text straight into a string.
struct StringWriter : pugi::xml_writer {
  std::string text;
  // pugixml may hand the document over in several pieces, so each one is appended.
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
  for (const Field& f : kFields)
    if (!f.present || f.present(record)) f.write(root.append_child(f.name), record);
  StringWriter out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  // A member of a local object is not moved on return by itself; the explicit move avoids copying
  // the whole text.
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
  std::vector<const Field*> missing;
  for (const Field& f : kFields)
    if (!f.present) missing.push_back(&f);  // the lists written only when not empty may be absent
  for (auto node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string_view name = node.name();
    // Elements of other names belong to no field and are skipped.
    for (const Field& f : kFields) {
      if (name != f.name) continue;
      std::string problem;
      if (!f.read(node, record, problem))
        return fail(problem.empty() ? fmt::format("element {} holds '{}'", name, node.child_value())
                                    : problem);
      std::erase(missing, &f);
      break;
    }
  }
  // A missing element keeps its default, and says so.
  for (const Field* f : missing) {
    pugi::xml_document scratch;
    auto element = scratch.append_child(f->name);
    f->write(element, Player());
    const std::string_view value = element.child_value();
    engine::log::warn(fmt::format("SERIALZER: the save has no {}; it is read as {}", f->name,
                                  value.empty() ? "empty" : value));
  }
  return record;
}

std::optional<std::string> EncodeSaveFile(const Player& record, std::string_view passphrase) {
  return TheEncryptionManager::EncryptData(SerializePlayer(record), passphrase);
}

std::optional<Player> DecodeSaveFile(std::string_view bytes, std::string_view passphrase,
                                     std::string* why) {
  auto xml = TheEncryptionManager::DecryptData(bytes, passphrase);
  if (!xml) {
    // An empty result from DecryptData does not say which stage failed, so Base64 decoding is
    // repeated alone to choose the message, and only if a reason was asked for.
    if (why)
      *why = TheEncryptionManager::FromBase64(bytes)
                 ? "does not decipher (another key, a cut file or bad padding)"
                 : "not Base64 text";
    return std::nullopt;
  }
  return ParsePlayer(*xml, why);
}

}  // namespace player
