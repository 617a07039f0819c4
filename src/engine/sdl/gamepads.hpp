#pragma once
// Gamepads through SDL's game-controller layer, plugged in and out while the game runs. Each
// pad takes the lowest free slot of the engine's input (the first pad is 0, the second 1) and
// keeps it until it is unplugged.

#include <SDL.h>

#include <array>

#include "engine/input.hpp"

namespace engine::sdl {

class Gamepads {
 public:
  /// Starts SDL's game-controller layer; pads already plugged in arrive as events.
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Applies a controller event to `in`; false if `e` is no controller event.
  bool handle(const SDL_Event& e, Input& in);

 private:
  int slotOf(SDL_JoystickID id) const;
  struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
  };
  std::array<Slot, Input::kMaxPads> slots_{};
  bool started_ = false;
};

}  // namespace engine::sdl
