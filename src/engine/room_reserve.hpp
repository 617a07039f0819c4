#pragma once
// Room kept for the game's own small writes: a file of a fixed size in the data folder that is
// given up when a save finds the disk full (filled by other programs) and made again once a save
// has gone through, so the save that counts still finds the room it needs.

#include <cstddef>
#include <filesystem>

namespace engine {

class RoomReserve {
 public:
  RoomReserve() = default;
  /// The reserve is the file `file` of `bytes` bytes; nothing is made yet.
  RoomReserve(std::filesystem::path file, size_t bytes) : file_(std::move(file)), bytes_(bytes) {}

  /// Makes the file at its full size unless it is held already (one left by an earlier run is
  /// taken over). Whether it is held now; errno says why not (EOPNOTSUPP where no file system
  /// worth reserving on is at hand, as in a browser).
  bool make();
  /// Deletes the file, giving its room back to the disk; false when none was held.
  bool release();
  bool held() const { return held_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  size_t bytes_ = 0;
  bool held_ = false;
};

}  // namespace engine
