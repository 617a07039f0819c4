/*
 * Resolves extensionless resource paths to files under two roots and reads them as text. Reporting
 * a missing resource is a separate call, so a failed lookup is silent.
 */
#include "engine/resources.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/prefs.hpp"

namespace engine {

void Resources::setRoots(std::filesystem::path content,
                         std::optional<std::filesystem::path> overlay) {
  content_ = std::move(content);
  overlay_ = std::move(overlay);
}

std::optional<std::filesystem::path> Resources::find(
    const std::string& path, const std::vector<std::string>& extensions) const {
  // Resource paths are relative and never climb out of a root.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return {};
  // The root outranks the extension: given ".png" then ".jpg", an overlay .jpg wins over a content
  // .png.
  for (const auto* root : {overlay_ ? &*overlay_ : nullptr, &content_}) {
    if (!root) continue;
    for (auto& ext : extensions) {
      auto p = *root / (path + ext);
      std::error_code ec;
      if (std::filesystem::is_regular_file(p, ec)) return p;
    }
  }
  return {};
}

std::optional<std::string> Resources::readText(const std::string& path,
                                               const std::string& ext) const {
  auto file = find(path, {ext});
  std::string text;
  if (!file || !readFile(*file, text)) return {};
  return text;
}

void Resources::reportMissing(const std::string& path, const char* what) {
  // insert() says whether the path was new. The key leaves out `what`, so one path asked for as
  // two kinds is logged once.
  if (reported_.insert(path).second)
    log::warn(fmt::format("missing {} '{}': using an empty one", what, path));
}

}  // namespace engine
