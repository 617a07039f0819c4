#pragma once
// The real backend: an SDL window with the 720×1280 canvas letterboxed into it, mouse and touch
// as the pointer, Escape as the back key, SDL_mixer sound.

#include <memory>

#include "engine/backend.hpp"

namespace engine {

class World;

/// Opens the window; null (with a log line) if no display can be used.
std::unique_ptr<Backend> makeWindowBackend(World& world);

}  // namespace engine
