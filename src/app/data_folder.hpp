#pragma once
// The player's data folder for one run: where it is, whether this copy of the game may write it,
// and the advisory lock that makes one copy its owner.

#include <filesystem>

namespace app {

class DataFolder {
 public:
  enum class Access { writable, read_only, in_use, not_a_folder };

  /// Makes `dir` if it is missing (private to the player: only a folder made here gets its
  /// permissions set) and takes its lock. `in_use` when another copy of the game holds the lock;
  /// `read_only` when the folder cannot be written. Stale temporary files are removed once the
  /// folder is this copy's own.
  explicit DataFolder(std::filesystem::path dir);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  Access access() const { return access_; }

 private:
  std::filesystem::path dir_;
  Access access_ = Access::writable;
  int lockFd_ = -1;
};

}  // namespace app
