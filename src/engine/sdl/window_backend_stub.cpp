#include "engine/log.hpp"
#include "engine/sdl/window_backend.hpp"

namespace engine {
// Placeholder until the SDL window lands.
std::unique_ptr<Backend> makeWindowBackend(World&) {
  log::warn("window: not available in this build; running headless");
  return nullptr;
}
}  // namespace engine
