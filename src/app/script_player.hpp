#pragma once
// Plays an automation script between frames: taps, presses, the back key, screenshots, dumps
// and waits on (simulated) real time. See script.hpp for the commands.

#include <filesystem>
#include <functional>
#include <istream>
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
  /// Reads further commands from `source` as they come, after the given ones: when none is
  /// left the game waits for the next line, so a program on the other end of a pipe can play
  /// step by step (a `dump` answers in the trace). The end of `source` ends the script.
  void follow(std::istream& source) { live_ = &source; }

  /// Every command has run and its wait or release is over.
  bool finished(engine::World& world) const;
  /// Where a screenshot named `name` goes (its folder is made).
  std::filesystem::path screenshotPath(const std::string& name) const;

 private:
  std::vector<ScriptCommand> commands_;
  std::string fileName_;
  std::optional<std::filesystem::path> screenshotDir_;
  /// The next line of the live source, parsed; false at its end or on a malformed line.
  bool readLive(bool& failed);

  std::istream* live_ = nullptr;
  int liveLine_ = 0;
  size_t next_ = 0;
  double waitUntil_ = 0;
  bool releasePointer_ = false;
  std::optional<engine::Key> releaseKey_;
  std::optional<std::pair<int, engine::PadButton>> releasePad_;
};

}  // namespace app
