#pragma once
// Records every level played: from the moment its scene is built, the input of each step, a
// check of the state every 300 steps and after each step with input, and the state at the end.
// Written as a replay file once the level is decided (or left, or the game quits), when there is
// a folder for them; a folder of replays keeps the last 20 and the best of each level. What the
// level did (throws, catches, time to the target) goes to the records either way.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/replay_file.hpp"
#include "app/replay_input.hpp"
#include "player/records.hpp"

namespace engine {
class World;
}

namespace app {

class ReplayRecorder {
 public:
  static constexpr int kCheckEvery = 300;
  static constexpr size_t kKeepLast = 20;

  /// Records levels played in `world`; replay files go to `folder`, if any.
  ReplayRecorder(engine::World& world, std::optional<std::filesystem::path> folder);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// The scene `name` is about to be built: ends the level being recorded, and starts one when
  /// it is a level's scene (where the random source stands is the replay's seed: recording
  /// changes nothing of the game).
  void sceneBuilding(engine::World& world, const std::string& name);
  /// A script pressed the button `path` before the coming step.
  void pressed(const std::string& path);
  /// Around each step.
  void beforeStep(engine::World& world);
  void afterStep(engine::World& world);
  /// The game quits: what was being recorded is kept.
  void finish(engine::World& world);

 private:
  /// Ends the level being recorded: its replay file, if kept, and its records. `left`: its
  /// scene is going in the middle of the current step.
  void write(engine::World& world, bool left = false);
  std::optional<std::filesystem::path> writeFile(engine::World& world, const Replay& replay);

  /// Counts what the trace tells of the level being recorded.
  void see(const std::string& ev, const nlohmann::json& fields);

  engine::World& world_;
  int watch_ = 0;
  std::optional<std::filesystem::path> folder_;
  player::PlayTotals done_;         // of the level being recorded
  std::optional<float> reachedAt_;  // seconds into the level the target was reached
  bool scored_ = false;
  StateFields
      lastState_;  // after the last whole step  // the level is the daily challenge's scored try
  std::optional<Replay> replay_;  // the level being recorded
  InputCapture capture_;
  std::vector<std::string> presses_;
  int step_ = 0;
  bool input_ = false;  // the current step had input
  /// Whether a full-screen ad came since the last look; kept as a line of the step if so. An
  /// ad is the world's doing, not the game's: it is recorded like an input.
  bool adCame();
  int adsSeen_ = 0;  // full-screen ads shown as of the last look
};

/// Whether `scene` is one a level is played in.
bool isLevelScene(const std::string& scene);
/// Removes old replays from `folder`: keeps the newest `keep` and the best of each level.
void pruneReplays(const std::filesystem::path& folder, size_t keep);

}  // namespace app
