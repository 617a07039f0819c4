#pragma once
// What the player did in one step, as replay lines, and back: the pointer's presses and
// releases, keys, gamepads, the window's focus and buttons pressed by a script. Read from the
// input just before the step, so a replay applies it where the game first saw it.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/input.hpp"

namespace engine {
class World;
}

namespace app {

/// Turns the input of each step into (kind, arguments) lines. Remembers pads and axes, whose
/// changes are what it writes.
class InputCapture {
 public:
  std::vector<std::pair<std::string, std::string>> capture(const engine::Input& in);

 private:
  using Axes = std::array<float, static_cast<size_t>(engine::PadAxis::count)>;
  std::array<bool, engine::Input::kMaxPads> connected_{};
  std::array<Axes, engine::Input::kMaxPads> axes_{};
};

/// Applies one line (`kind` and its arguments) to the input of the coming step, or presses the
/// named button. False when the line cannot be read (or names no button).
bool applyInput(engine::World& world, const std::string& kind, const std::string& args);

}  // namespace app
