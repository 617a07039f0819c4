#pragma once
// Content addressed by path without extension ("5_Levels/Level_12"), looked up in the overlay
// root first, then the content root.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  void setRoots(std::filesystem::path content, std::optional<std::filesystem::path> overlay);
  /// The file for `path` with one of `extensions` (".png", …), or nothing.
  std::optional<std::filesystem::path> find(const std::string& path,
                                            const std::vector<std::string>& extensions) const;
  /// Reads a text resource; nothing if missing.
  std::optional<std::string> readText(const std::string& path, const std::string& ext) const;
  /// Logs "missing resource" once per path, so a missing picture drawn every frame logs once.
  void reportMissing(const std::string& path, const char* what);
  const std::filesystem::path& contentRoot() const { return content_; }
  const std::optional<std::filesystem::path>& overlayRoot() const { return overlay_; }

 private:
  std::filesystem::path content_;
  std::optional<std::filesystem::path> overlay_;
  std::set<std::string> reported_;
};

}  // namespace engine
