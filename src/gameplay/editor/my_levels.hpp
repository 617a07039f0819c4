#pragma once
// My levels: the levels a player made, kept in the data folder beside the save file
// ("my_levels/Level_<n>.json", the game's level format) with their own best scores and stars
// ("my_levels/records.json"). They never mix with the progress of the game's own levels, which
// the player record keeps. Every write is atomic (a temporary file, flushed, renamed); a records
// file that does not read is kept aside as "records.json.unreadable" before a new one is written.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gameplay::editor {

struct MyLevel {
  std::filesystem::path file;
  /// Its number in the folder ("Level_3.json" is 3), shown on its button.
  int number = 0;
  int best = 0;
  int stars = 0;
};

class MyLevels {
 public:
  /// The store in `dataDir`; `readOnly` when nothing may be written there this run.
  MyLevels(std::filesystem::path dataDir, bool readOnly);

  std::filesystem::path folder() const { return dataDir_ / "my_levels"; }
  /// The levels there, by number, with their records.
  std::vector<MyLevel> list() const;
  /// Writes `text` as a new level under the next free number; its file, or nothing.
  std::optional<std::filesystem::path> addNew(const std::string& text) const;
  /// Writes `text` over the level file `file` (atomically).
  bool write(const std::filesystem::path& file, const std::string& text) const;
  /// Keeps `score` and `stars` for the level `file` where they beat what it had.
  bool record(const std::filesystem::path& file, int score, int stars) const;
  /// Whether `file` lies in this store (a level of "My levels").
  bool holds(const std::filesystem::path& file) const;

  /// The most levels the folder holds.
  static constexpr int kMostLevels = 60;

 private:
  std::filesystem::path dataDir_;
  bool readOnly_;
};

}  // namespace gameplay::editor
