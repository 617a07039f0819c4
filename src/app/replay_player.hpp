#pragma once
// Plays a replay: the level's scene starts as it was recorded (seed, level, mode, support
// items), each step gets the recorded input and nothing else, and the state after each checked
// step is compared with the file. The first difference is a desync.

#include <filesystem>
#include <optional>
#include <string>

#include "app/replay_file.hpp"
#include "engine/input.hpp"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace app {

/// The replay `file`, if it can be played with this content; else nothing, after a log line
/// saying why (unreadable, malformed, another format, other content, no level scene).
std::optional<Replay> loadReplay(const std::filesystem::path& file,
                                 const engine::Resources& resources);

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

  /// The scene `name` is about to be built: the recorded level's scene gets the recorded seed
  /// and the player's record the recorded level, mode and support items.
  void sceneBuilding(engine::World& world, const std::string& name);
  /// Before each step: the recorded input of the step replaces whatever the window gave.
  void beforeStep(engine::World& world);
  enum class State { playing, agreed, desync };
  /// After each step: compares a check due now (a desync is printed with its fields).
  State afterStep(engine::World& world);
  State state() const { return state_; }
  /// The step of the level being played (0 before its scene is built) and the last one.
  int step() const { return step_; }
  int lastStep() const { return replay_.lastStep(); }
  const ReplayHeader& header() const { return replay_.header; }

 private:
  void desync(const std::string& what);

  Replay replay_;
  size_t next_ = 0;  // the first line not yet played
  int step_ = 0;
  bool started_ = false;
  static constexpr int kStartWithin = 600;
  int waited_ = 0;  // steps run before the level's scene was built
  State state_ = State::playing;
  engine::Input input_;  // the game's input between steps, kept apart from the window's
};

}  // namespace app
