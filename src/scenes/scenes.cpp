#include "scenes/scenes.hpp"

#include "engine/world.hpp"

namespace scenes {

void registerDemo(engine::World& world);

void registerAll(engine::World& world) { registerDemo(world); }

std::string firstScene() { return "Demo"; }

void start(engine::World& world, const StartOptions& options) {
  world.loadScene(options.scene.empty() ? firstScene() : options.scene);
}

}  // namespace scenes
