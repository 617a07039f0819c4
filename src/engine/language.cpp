#include "engine/language.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/files.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kSupported{"en", "de", "fr", "es", "pt", "ru"};
constexpr std::string_view kMark = "{}";
/// Translations looked up before the cache starts afresh (texts with changing figures, such as
/// a running score, would otherwise pile up).
constexpr size_t kMaxSeen = 4096;

}  // namespace

std::span<const std::string_view> Language::supported() {
  return kSupported;
}

std::string Language::fromLocale(std::string_view locale) {
  if (locale.size() < 2) return "";
  std::string code{static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
                   static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
  // "de", "de_AT.UTF-8", "pt-BR": two letters, then the end or a separator.
  if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) return "";
  for (auto s : kSupported)
    if (s == code) return code;
  return "";
}

std::string Language::fromEnvironment(const std::function<const char*(const char*)>& env) {
  // LANGUAGE is a list by preference ("de:en"); the others name one locale.
  if (const char* list = env("LANGUAGE")) {
    std::string_view rest = list;
    while (!rest.empty()) {
      auto cut = rest.find(':');
      if (auto code = fromLocale(rest.substr(0, cut)); !code.empty()) return code;
      rest = cut == std::string_view::npos ? "" : rest.substr(cut + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = env(name);
    if (!value || !*value) continue;
    // The first set variable decides, as for the C library: "C" means the original texts.
    auto code = fromLocale(value);
    return code.empty() ? "en" : code;
  }
  return "en";
}

const std::string& Language::use(const std::string& code, const Resources& resources) {
  if (code == "en" || fromLocale(code) != code || code.size() != 2) {
    if (code != "en")
      log::warn(fmt::format("language '{}' is not one the game has; English", code));
    use("en", Catalogue{});
    return code_;
  }
  auto file = resources.find("locale/" + code, {".mo"});
  std::string bytes, why = "missing";
  std::optional<Catalogue> catalogue;
  if (file && readFile(*file, bytes)) catalogue = Catalogue::parse(bytes, &why);
  if (!catalogue) {
    log::warn(fmt::format("the {} texts cannot be read ({}); English is shown", code, why));
    use("en", Catalogue{});
  } else {
    use(code, std::move(*catalogue));
  }
  return code_;
}

void Language::use(const std::string& code, Catalogue catalogue) {
  code_ = code;
  catalogue_ = std::move(catalogue);
  patterns_.clear();
  seen_.clear();
  for (const auto& [original, translation] : catalogue_.entries()) {
    if (original.find(kMark) == std::string::npos) continue;
    Pattern p;
    std::string_view rest = original;
    for (auto at = rest.find(kMark); at != std::string_view::npos; at = rest.find(kMark)) {
      p.pieces.emplace_back(rest.substr(0, at));
      rest.remove_prefix(at + kMark.size());
    }
    p.pieces.emplace_back(rest);
    p.translation = translation;
    patterns_.push_back(std::move(p));
  }
  // The pattern with the most fixed text wins where two match ("TARGET: {}" before "{}: {}").
  std::sort(patterns_.begin(), patterns_.end(), [](const Pattern& a, const Pattern& b) {
    size_t fa = 0, fb = 0;
    for (auto& s : a.pieces) fa += s.size();
    for (auto& s : b.pieces) fb += s.size();
    return fa != fb ? fa > fb : a.pieces < b.pieces;
  });
}

bool Language::match(const Pattern& pattern, std::string_view text,
                     std::vector<std::string>& args) {
  args.clear();
  const auto& pieces = pattern.pieces;
  if (!text.starts_with(pieces.front())) return false;
  text.remove_prefix(pieces.front().size());
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    bool last = i + 1 == pieces.size();
    // A mark takes the shortest run before the next fixed piece; the last takes up to the end.
    size_t at = last ? (text.ends_with(piece) ? text.size() - piece.size() : std::string::npos)
                     : text.find(piece, 1);
    if (piece.empty() && !last) return false;  // two marks side by side cannot be told apart
    if (at == std::string_view::npos || at == 0) return false;
    args.emplace_back(text.substr(0, at));
    text.remove_prefix(at + piece.size());
  }
  return text.empty();
}

std::string Language::fill(std::string_view translation,
                           const std::vector<std::string>& args) const {
  std::string out;
  size_t next = 0;
  for (auto at = translation.find(kMark); at != std::string_view::npos;
       at = translation.find(kMark)) {
    out += translation.substr(0, at);
    // What a mark stood for may be a text of its own ("LARGE TEXT: {}" with "ON"); it is
    // shorter than the whole, so this ends.
    if (next < args.size()) out += translate(args[next++]);
    translation.remove_prefix(at + kMark.size());
  }
  out += translation;
  return out;
}

const std::string& Language::translate(const std::string& text) const {
  if (code_ == "en" || text.empty()) return text;
  if (const std::string* exact = catalogue_.find(text)) return *exact;
  if (patterns_.empty()) return text;
  if (auto it = seen_.find(text); it != seen_.end()) return it->second;
  if (seen_.size() >= kMaxSeen) seen_.clear();
  std::vector<std::string> args;
  if (const Pattern* p = patternFor(text, args)) return seen_[text] = fill(p->translation, args);
  return seen_[text] = text;
}

const Language::Pattern* Language::patternFor(std::string_view text,
                                              std::vector<std::string>& args) const {
  for (const auto& p : patterns_)
    if (match(p, text, args)) return &p;
  return nullptr;
}

std::optional<std::vector<std::string>> Language::entryFor(const std::string& text) const {
  if (catalogue_.find(text)) return std::vector<std::string>{};
  std::vector<std::string> args;
  if (patternFor(text, args)) return args;
  return std::nullopt;
}

}  // namespace engine
