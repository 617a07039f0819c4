/*
 * Picks a data folder from the values passed in; it reads no environment itself and creates
 * nothing on disk.
 */
#include "engine/platform.hpp"

namespace engine::platform {

std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home,
                                                   const char* accountHome,
                                                   const std::string& app) {
  // Null is tested first; an empty string fails on its terminator.
  auto rooted = [](const char* path) { return path && path[0] == '/'; };
  if (rooted(xdgDataHome)) return std::filesystem::path(xdgDataHome) / app;
  for (const char* base : {home, accountHome})
    if (rooted(base)) return std::filesystem::path(base) / ".local/share" / app;
  return std::nullopt;
}

}  // namespace engine::platform
