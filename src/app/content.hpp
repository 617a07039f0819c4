#pragma once
// Where the game's content is. The TARNWICK_RESOURCES variable names it outright; otherwise it
// is found from the executable: resources/ beside it (a build tree, an unpacked folder), then
// the installed content folder (share/tarnwick/ beside bin/), wherever the install was moved.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ContentSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> tried;  // the folders looked in, in order
  bool overridden = false;                   // TARNWICK_RESOURCES named the only candidate

  /// For a search that found nothing: one line that says where the game looked and what to do.
  std::string problem() const;
};

/// Looks for the content. `override` is the value of TARNWICK_RESOURCES (null or empty when
/// unset): a folder it names is the only one tried, so a mistyped one is reported, not passed
/// over. `executableFolder` is nothing when the system cannot say where the game runs from;
/// `installed` is the installed content folder relative to it ("../share/tarnwick").
ContentSearch findContent(const char* override,
                          const std::optional<std::filesystem::path>& executableFolder,
                          const std::filesystem::path& installed);

}  // namespace app
