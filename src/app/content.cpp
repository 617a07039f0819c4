/*
 * Finds the folder that holds the game's content, or words why none was found. findContent records
 * the candidates and the first that passes; problem() walks the same list and checks the disk
 * again, so its reasons reflect that later moment.
 */
#include "app/content.hpp"

#include <fmt/format.h>

namespace app {
namespace {

/// A folder that holds the game's content: its settings and its levels.
bool isContentFolder(const std::filesystem::path& folder) {
  // With an error code, a path that cannot be examined counts as absent instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / "settings.json", ec) &&
         std::filesystem::is_directory(folder / "5_Levels", ec);
}

/// What a folder that is no content folder lacks, in a few words ("no settings.json").
std::string whatIsMissing(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
  std::string missing;
  if (!std::filesystem::is_regular_file(folder / "settings.json", ec)) missing = "no settings.json";
  if (!std::filesystem::is_directory(folder / "5_Levels", ec))
    missing += (missing.empty() ? "" : " and ") + std::string("no 5_Levels folder");
  return missing;
}

}  // namespace

std::string ContentSearch::problem() const {
  // An override is the sole entry in tried, so front() is valid here.
  if (overridden)
    return fmt::format("TARNWICK_RESOURCES names {}, which holds no game content ({})",
                       tried.front().string(), whatIsMissing(tried.front()));
  std::string places;
  for (const auto& folder : tried)
    places += (places.empty() ? "" : ", ") +
              fmt::format("{} ({})", folder.string(), whatIsMissing(folder));
  if (places.empty()) places = "nowhere: the game's own folder is unknown";
  return fmt::format(
      "the game's content is missing (looked in {}); reinstall the game, or set "
      "TARNWICK_RESOURCES to its content folder",
      places);
}

ContentSearch findContent(const char* override,
                          const std::optional<std::filesystem::path>& executableFolder,
                          const std::filesystem::path& installed) {
  ContentSearch search;
  // An empty override counts as unset; a set one rules out the fallbacks, even if it fails.
  if (override && *override) {
    search.overridden = true;
    search.tried = {override};
  } else if (executableFolder) {
    // Normalising is purely textual: /opt/bin with ../share/x becomes /opt/share/x. An absolute
    // installed path replaces the executable's folder altogether.
    search.tried = {*executableFolder / "resources",
                    (*executableFolder / installed).lexically_normal()};
  }
  for (const auto& folder : search.tried)
    if (isContentFolder(folder)) {
      search.found = folder;
      break;
    }
  return search;
}

}  // namespace app
