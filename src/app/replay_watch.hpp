#pragma once
// Watching a replay from inside the game (the Records popup's WATCH BEST): the recorded level is
// played in place of the player, nothing of theirs is recorded, saved or kept (their record is
// put back as it was), and the game returns to the menu two seconds after the replay's end or
// at once on Escape.

#include <filesystem>
#include <optional>

#include "app/replay_player.hpp"
#include "player/the_player_data_manager.hpp"

namespace engine {
class World;
}

namespace app {

class ReplayWatch {
 public:
  /// Starts watching `file`; false, after a log line, when it cannot be played here.
  bool start(engine::World& world, const std::filesystem::path& file);
  bool active() const { return player_.has_value(); }
  ReplayPlayer& player() { return *player_; }
  /// After each step: once the replay has ended and the result has shown a while, stops.
  void afterStep(engine::World& world);
  /// Puts everything back and goes to the menu.
  void stop(engine::World& world);

 private:
  static constexpr int kShowEndSteps = 120;
  std::optional<ReplayPlayer> player_;
  std::optional<player::ThePlayerDataManager::Player> saved_;
  bool readOnly_ = false;
  std::string date_;  // the day the game went by before
  double speed_ = 1;  // the player's game-speed assist
  int afterEnd_ = 0;
};

}  // namespace app
