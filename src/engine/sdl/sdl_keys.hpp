#pragma once
// SDL's keys and game-controller buttons in the engine's own terms (SDL headers stay here).

#include <optional>

#include "engine/input.hpp"

namespace engine::sdl {

/// The engine key for an SDL key code, if the game knows that key.
std::optional<Key> keyFromSdl(int keycode);
/// The engine pad button for an SDL game-controller button.
std::optional<PadButton> padButtonFromSdl(int button);
/// The engine pad axis for an SDL game-controller axis.
std::optional<PadAxis> padAxisFromSdl(int axis);

}  // namespace engine::sdl
