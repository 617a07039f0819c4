/*
 * Writes a replay as text and reads it back. The text is a header line, then lines of a step, a
 * kind and the rest, closed by an "end" line. parseReplay gives its first content line to
 * parseHeader and tests each later one against the lines already kept, stopping at the first fault
 * with its line number. What it returns therefore has steps that never go back and exactly one
 * end, in last place. splitFields reads the name=value form for the header as well as for the
 * "check" and "end" lines.
 */
#include "app/replay_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <type_traits>

namespace app {
namespace {

constexpr std::string_view kMagic = "tarnwick-replay";

// True only when the whole text is one number. `out` may be changed even on false: "3x" read as an
// int leaves 3 in it, so callers must go by the result.
template <typename T>
bool number(std::string_view text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    // In the C locale, whatever the player's; the browser's library has no from_chars for these.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> out) && in.peek() == std::istringstream::traits_type::eof() &&
           std::isfinite(out);
  } else {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
  }
}

bool isKind(const std::string& kind) {
  // all_of is true for an empty range, so emptiness needs its own test.
  return !kind.empty() && std::all_of(kind.begin(), kind.end(),
                                      [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

// "a:2,b:1" gives two pairs. An empty text gives an empty list, not a fault, because writeReplay
// writes "items=" when there are none. ":2" and "a:" are refused.
std::optional<std::vector<std::pair<std::string, int>>> parseItems(const std::string& text) {
  std::vector<std::pair<std::string, int>> items;
  std::stringstream in(text);
  std::string one;
  while (std::getline(in, one, ',')) {
    auto colon = one.find(':');
    int count = 0;
    if (colon == std::string::npos || colon == 0 || !number(one.substr(colon + 1), count))
      return std::nullopt;
    items.emplace_back(one.substr(0, colon), count);
  }
  return items;
}

/// The header's fields into `h`; the fault as a line, or empty.
std::string parseHeader(const std::string& line, ReplayHeader& h) {
  std::stringstream in(line);
  std::string magic, version;
  in >> magic >> version;
  if (magic != kMagic) return "not a Tarnwick replay (its first word should be tarnwick-replay)";
  if (!number(version, h.format))
    return fmt::format("format version '{}' is not a number", version);
  // Tested before the fields are read, so a replay in another format gets this message and not a
  // complaint about some field.
  if (h.format != ReplayHeader::kFormat)
    return fmt::format("made in replay format {}; this game reads format {}", h.format,
                       ReplayHeader::kFormat);
  std::string rest;
  std::getline(in, rest);
  auto fields = splitFields(rest);
  if (!fields) return "the header's fields are not name=value";
  // Any number can be a seed, 0 included, so the value in `h` cannot tell whether one was given;
  // this flag does.
  bool seed = false;
  for (auto& [name, value] : *fields) {
    bool ok = true;
    if (name == "game")
      h.game = value;
    else if (name == "content")
      h.content = value;
    else if (name == "scene")
      h.scene = value;
    else if (name == "mode")
      h.mode = value;
    else if (name == "date")
      h.date = value;
    else if (name == "level")
      ok = number(value, h.level) && h.level >= 1;
    else if (name == "speed")
      ok = number(value, h.speed) && h.speed > 0 && h.speed <= 1;
    else if (name == "seed")
      ok = seed = number(value, h.seed);
    else if (name == "items") {
      auto items = parseItems(value);
      ok = items.has_value();
      if (ok) h.items = std::move(*items);
    }
    // Names this game does not know are left alone: later versions may add some.
    if (!ok) return fmt::format("the header's {} '{}' cannot be read", name, value);
  }
  // The other fields may be missing; they keep what ReplayHeader starts with.
  if (h.game.empty() || h.content.empty() || h.scene.empty() || !seed)
    return "the header lacks one of game, content, scene and seed";
  return "";
}

}  // namespace

// Nothing is quoted, so splitFields gets the same fields back only if names hold no '=' or blank
// and values hold no blank.
std::string joinFields(const StateFields& fields) {
  std::string out;
  for (auto& [name, value] : fields) {
    if (!out.empty()) out += ' ';
    out += name + "=" + value;
  }
  return out;
}

std::optional<StateFields> splitFields(const std::string& text) {
  StateFields fields;
  std::stringstream in(text);
  std::string word;
  while (in >> word) {
    auto eq = word.find('=');
    // The first '=' divides the word: "a=b=c" has the value "b=c", and "a=" an empty one. A word
    // without a name is refused.
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
  }
  return fields;
}

std::string writeReplay(const Replay& replay) {
  const auto& h = replay.header;
  std::string items;
  for (auto& [name, count] : h.items)
    items += fmt::format("{}{}:{}", items.empty() ? "" : ",", name, count);
  std::string out = fmt::format("{} {} game={} content={} scene={} level={} mode={}", kMagic,
                                h.format, h.game, h.content, h.scene, h.level, h.mode);
  // Date and speed are written only when they say something: no date and full speed are what a
  // missing field stands for.
  if (!h.date.empty()) out += " date=" + h.date;
  if (h.speed != 1) out += fmt::format(" speed={}", h.speed);
  out += fmt::format(" seed={} items={}\n", h.seed, items);
  for (auto& l : replay.lines) out += fmt::format("{} {} {}\n", l.step, l.kind, l.rest);
  return out;
}

std::optional<Replay> parseReplay(const std::string& text, std::string& error) {
  Replay replay;
  std::stringstream in(text);
  std::string line;
  int n = 0;
  bool header = false;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines still count in `n`, so the number in a message is the one an editor shows.
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      std::string fault = parseHeader(line, replay.header);
      if (!fault.empty()) {
        error = fmt::format("line {}: {}", n, fault);
        return std::nullopt;
      }
      header = true;
      continue;
    }
    std::stringstream words(line);
    std::string step;
    ReplayLine l;
    words >> step >> l.kind;
    // std::ws drops the blank after the kind. When nothing follows, getline fails and `rest` stays
    // empty, which is accepted here.
    std::getline(words >> std::ws, l.rest);
    if (!number(step, l.step) || l.step < 1 || !isKind(l.kind)) {
      error = fmt::format("line {}: should be a step number, a word and its values", n);
      return std::nullopt;
    }
    // Equal steps are allowed, so several lines can belong to one step: 7, 7, 9 passes, 7, 6 does
    // not.
    if (l.step < replay.lastStep()) {
      error = fmt::format("line {}: step {} comes after step {}", n, l.step, replay.lastStep());
      return std::nullopt;
    }
    // Other kinds keep their rest as plain text, unread at this point.
    if ((l.kind == "check" || l.kind == "end") && !splitFields(l.rest)) {
      error = fmt::format("line {}: a {} holds name=value fields", n, l.kind);
      return std::nullopt;
    }
    // Looks at the last line kept, before this one is added, so an "end" can only ever be the
    // final line.
    if (!replay.lines.empty() && replay.lines.back().kind == "end") {
      error = fmt::format("line {}: nothing may follow the end", n);
      return std::nullopt;
    }
    replay.lines.push_back(std::move(l));
  }
  // Also reached when the file holds only blank lines and # lines.
  if (!header) {
    error = "the file is empty";
    return std::nullopt;
  }
  if (replay.lines.empty() || replay.lines.back().kind != "end") {
    error = "the replay has no end line (was it cut short?)";
    return std::nullopt;
  }
  return replay;
}

}  // namespace app
