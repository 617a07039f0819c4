#include "engine/sdl/renderer.hpp"

namespace engine {
// Placeholder until the SDL drawing lands: no offscreen renderer yet.
std::unique_ptr<Renderer> Renderer::offscreen(Resources&) { return nullptr; }
}  // namespace engine
