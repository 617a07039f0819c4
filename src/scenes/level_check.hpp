#pragma once
// The level check: the game's computer player plays a level headless, at each strength, on a
// row of seeds, each play in a world of its own, on the editor's field (one winch, the level's
// clock, the game's win rule). `tarnwick --check-level FILE` runs it and writes one JSON line a
// play; the editor runs that beside itself and shows the win and star rates.

#include <functional>
#include <optional>
#include <string>

#include "engine/resources.hpp"

namespace scenes {

/// One play of the check.
struct CheckPlay {
  std::string strength;  // "easy", "normal", "hard"
  uint64_t seed = 0;
  bool won = false;
  int stars = 0;
  int score = 0;
  int target = 0;
};

/// Plays the level of the file text `level` `seeds` times at each strength, content from
/// `base` with `overlay` laid over it, calling `each` after every play; false (with a log line)
/// when the level does not read.
bool checkLevel(const std::filesystem::path& base,
                const std::optional<std::filesystem::path>& overlay, const std::string& level,
                int seeds, const std::function<void(const CheckPlay&)>& each);

}  // namespace scenes
