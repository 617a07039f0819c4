#pragma once
// Plays an automation script between frames: taps, presses, the back key, screenshots, dumps,
// waits on (simulated) real time, and expectations on the trace. See script.hpp for the commands.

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
class Button;
class World;
}  // namespace engine

namespace app {

/// The one active button named by `spec`: a name, or a path of names from an ancestor. Null,
/// with `error` saying why, when there is none or more than one.
engine::Button* findButton(engine::World& world, const std::string& spec, std::string& error);

class ScriptPlayer {
 public:
  /// `fileName` names the script in error lines; `screenshotDir` holds relative screenshots
  /// (without one, a fresh temporary folder does, made for the first of them).
  ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName,
               std::optional<std::filesystem::path> screenshotDir);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Watches the events of `world`'s trace for the script's expectations, from now on.
  void attach(engine::World& world);

  enum class Step { go_on, quit, failed };
  /// Runs the commands due before the coming frame, until one waits (a wait, a tap, the back
  /// key: their release comes with the next frame). Call once a frame, before World::step.
  Step beforeFrame(engine::World& world, engine::Backend& backend);
  /// Reads further commands from `source` as they come, after the given ones: when none is
  /// left the game waits for the next line, so a program on the other end of a pipe can play
  /// step by step (a `dump` answers in the trace). The end of `source` ends the script.
  void follow(std::istream& source) { live_ = &source; }
  /// Told the name of each button a `press` clicks, as it clicks it (a recording keeps it).
  std::function<void(const std::string&)> onPress;

  /// Every command has run and its wait or release is over.
  bool finished(engine::World& world) const;
  /// At the end of the run: false, after an error line naming it, when an expectation is unmet.
  bool expectationsMet(engine::World& world) const;
  /// Where a screenshot named `name` goes (its folder is made).
  std::filesystem::path screenshotPath(const std::string& name);

 private:
  /// False, after an error line naming the script line, when an expectation is broken.
  bool expectationsHold(engine::World& world, bool ended) const;

  std::vector<ScriptCommand> commands_;
  engine::World* world_ = nullptr;  // whose trace is watched
  int watch_ = 0;
  ExpectationWatch expectations_;
  std::string fileName_;
  std::optional<std::filesystem::path> screenshotDir_;
  /// The next line of the live source, parsed; false at its end or on a malformed line.
  bool readLive(bool& failed);

  std::istream* live_ = nullptr;
  int liveLine_ = 0;
  size_t next_ = 0;
  double waitUntil_ = 0;
  bool releasePointer_ = false;
  std::vector<engine::Key> releaseKeys_;
  std::optional<std::pair<int, engine::PadButton>> releasePad_;
};

}  // namespace app
