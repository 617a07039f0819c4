#pragma once
// A gettext message catalogue read from a compiled .mo file: original texts to translations.
// The game reads its own catalogues, so a browser build (whose C library has no gettext) and a
// desktop build translate the same way.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Catalogue {
 public:
  /// Reads the bytes of a .mo file (either byte order). Null, with the reason in `why`, if the
  /// bytes are not a whole catalogue: every offset and length is checked against the size.
  static std::optional<Catalogue> parse(std::string_view bytes, std::string* why = nullptr);
  /// The translation of `original`, or null when the catalogue has none (or an empty one).
  const std::string* find(std::string_view original) const;
  size_t size() const { return entries_.size(); }
  /// Every original text with its translation (the header entry left out).
  const std::unordered_map<std::string, std::string>& entries() const { return entries_; }

 private:
  std::unordered_map<std::string, std::string> entries_;
};

}  // namespace engine
