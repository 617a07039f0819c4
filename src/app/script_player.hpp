#pragma once
// Plays an automation script between frames: taps, presses, the back key, screenshots, dumps
// and waits on (simulated) real time. See script.hpp for the commands.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/script.hpp"
#include "engine/input.hpp"

namespace engine {
class Backend;
class World;
}  // namespace engine

namespace app {

class ScriptPlayer {
 public:
  /// `fileName` names the script in error lines; `screenshotDir` holds relative screenshots.
  ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName,
               std::optional<std::filesystem::path> screenshotDir);

  enum class Step { go_on, quit, failed };
  /// Runs the commands due before the coming frame, until one waits (a wait, a tap, the back
  /// key: their release comes with the next frame). Call once a frame, before World::step.
  Step beforeFrame(engine::World& world, engine::Backend& backend);
  /// Every command has run and its wait or release is over.
  bool finished(engine::World& world) const;
  /// Where a screenshot named `name` goes (its folder is made).
  std::filesystem::path screenshotPath(const std::string& name) const;

 private:
  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  std::optional<std::filesystem::path> screenshotDir_;
  size_t next_ = 0;
  double waitUntil_ = 0;
  bool releasePointer_ = false;
  std::optional<engine::Key> releaseKey_;
  std::optional<std::pair<int, engine::PadButton>> releasePad_;
};

}  // namespace app
