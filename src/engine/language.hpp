#pragma once
// The language texts are shown in. Game code writes its texts in English, the game's own
// language; what the player sees is looked up here when a text is drawn or measured, so every
// screen and every check of a text's content stays language-free.
//
// A catalogue's original may hold "{}" marks: "LEVEL {}" translates "LEVEL 12" to "NIVEAU 12",
// each mark standing for a run of characters that is carried over unchanged.

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue.hpp"
#include "engine/resources.hpp"

namespace engine {

class Language {
 public:
  /// The languages the game has, English (the original texts) first.
  static std::span<const std::string_view> supported();
  /// The supported language a locale value names ("de_DE.UTF-8", "pt-BR", "ru"), or "".
  static std::string fromLocale(std::string_view locale);
  /// The system's language: the first of LANGUAGE (each of its list), LC_ALL, LC_MESSAGES and
  /// LANG that names a supported one; English otherwise. `env` reads a variable (null if unset).
  static std::string fromEnvironment(const std::function<const char*(const char*)>& env);

  /// Switches to `code` with its catalogue read from "locale/<code>" (.mo). English, an unknown
  /// code or a missing or broken catalogue leave the original texts (with a log line for the
  /// last two). Returns the language now in use.
  const std::string& use(const std::string& code, const Resources& resources);
  /// Switches to `code` with the given catalogue (tests, tools).
  void use(const std::string& code, Catalogue catalogue);
  const std::string& code() const { return code_; }

  /// What the player sees for `text`: its translation, or `text` itself.
  const std::string& translate(const std::string& text) const;
  /// Whether the catalogue has an entry for `text`: none if not, otherwise what the entry's
  /// marks stood for (nothing for an exact entry), each of which is looked up on its own.
  std::optional<std::vector<std::string>> entryFor(const std::string& text) const;

 private:
  struct Pattern {
    std::vector<std::string> pieces;  // the original split at its marks: one more than marks
    std::string translation;
  };
  static bool match(const Pattern& pattern, std::string_view text, std::vector<std::string>& args);
  /// The pattern `text` is read by (the one with the most fixed text), with its marks' parts.
  const Pattern* patternFor(std::string_view text, std::vector<std::string>& args) const;
  std::string fill(std::string_view translation, const std::vector<std::string>& args) const;

  std::string code_ = "en";
  Catalogue catalogue_;
  std::vector<Pattern> patterns_;
  mutable std::map<std::string, std::string, std::less<>> seen_;
};

}  // namespace engine
