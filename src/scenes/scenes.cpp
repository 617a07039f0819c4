#include "scenes/scenes.hpp"

#include "core/enums.hpp"
#include "engine/world.hpp"
#include "scenes/managers.hpp"

namespace scenes {

// The builders of the game's scenes, one a file (<name>_scene.cpp).
void buildSlash(engine::World& world);
void buildMenu(engine::World& world);
void buildGameplay(engine::World& world);
void buildLevelSelection(engine::World& world);
void buildMultiplayer(engine::World& world);
void buildEditor(engine::World& world);
// Desktop tools beside the game's scenes: the runner's demo and the picture gallery.
void registerDemo(engine::World& world);
void registerGallery(engine::World& world);
/// Applies --level, --mode and the scene asked for to the managers just made (gameplay_scene.cpp).
void prepareDirectStart(const StartOptions& options);

namespace {

engine::World::SceneBuilder builderOf(core::SCENE scene) {
  using S = core::SCENE;
  switch (scene) {
    case S::Slash:
      return buildSlash;
    case S::Menu:
      return buildMenu;
    case S::Gameplay:
      return buildGameplay;
    case S::LevelSelection:
      return buildLevelSelection;
    case S::Gameplay_Multiplayer:
      return buildMultiplayer;
    case S::Editor:
      return buildEditor;
  }
  return nullptr;  // every value has its case above
}

}  // namespace

void registerAll(engine::World& world) {
  // Every value of the scene enumeration, under its name: the names are the scenes' names.
  for (int k = 0; k < core::enumCount<core::SCENE>(); ++k) {
    const auto scene = static_cast<core::SCENE>(k);
    world.registerScene(std::string(core::nameOf(scene)), builderOf(scene));
  }
  registerDemo(world);
  registerGallery(world);
}

std::string firstScene() {
  return std::string(core::nameOf(core::SCENE::Slash));
}

void start(engine::World& world, const StartOptions& options) {
  std::string scene = options.scene.empty() ? firstScene() : options.scene;
  // The splash makes the managers itself; any other scene started directly gets them first, as
  // if the splash had run.
  if (scene != firstScene()) {
    spawnManagers(world);
    prepareDirectStart({scene, options.level, options.mode});
  }
  world.loadScene(scene);
}

}  // namespace scenes
