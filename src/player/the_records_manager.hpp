#pragma once
// Keeps the records and statistics beside the save, in records.json, with the save's guarantees:
// each change is written whole to a temporary file and renamed over the old one, so a kill leaves
// the old records or the new, never half of them and never a play counted twice. The replay of a
// new best is copied to replays/best/ under a name of its own before the records name it, so the
// records always point at a replay that is there.

#include <filesystem>

#include "engine/object.hpp"
#include "player/records.hpp"

namespace player {

class TheRecordsManager : public engine::Component {
 public:
  static engine::Ref<TheRecordsManager> Instance;
  Records RECORDS;

  /// Adds one play, keeps its replay if it made a best, and writes the records.
  void Add(LevelPlayed played);
  /// The file a replay named in the records is (they name it from the data folder).
  std::filesystem::path ReplayFile(const std::string& name) const;

  void onCreate() override;

 private:
  std::filesystem::path file_;  // empty: kept for this run only
};

/// Puts the records manager on `o`.
TheRecordsManager& addRecordsManager(engine::Object& o);

}  // namespace player
