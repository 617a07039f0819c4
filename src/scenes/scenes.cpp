#include "scenes/scenes.hpp"

#include "engine/world.hpp"
#include "scenes/managers.hpp"

namespace scenes {

void registerDemo(engine::World& world);
void registerSlash(engine::World& world);
void registerMenu(engine::World& world);
void registerLevelSelection(engine::World& world);
void registerMultiplayer(engine::World& world);
void registerGallery(engine::World& world);
void registerGameplay(engine::World& world);
/// Applies --level, --mode and the scene asked for to the managers just made (gameplay_scene.cpp).
void prepareDirectStart(const StartOptions& options);

void registerAll(engine::World& world) {
  registerDemo(world);
  registerSlash(world);
  registerMenu(world);
  registerLevelSelection(world);
  registerMultiplayer(world);
  registerGallery(world);
  registerGameplay(world);
}

std::string firstScene() {
  return "Slash";
}

void start(engine::World& world, const StartOptions& options) {
  std::string scene = options.scene.empty() ? firstScene() : options.scene;
  // The splash makes the managers itself; any other scene started directly gets them first, as
  // if the splash had run.
  if (scene != "Slash") {
    spawnManagers(world);
    prepareDirectStart({scene, options.level, options.mode});
  }
  world.loadScene(scene);
}

}  // namespace scenes
