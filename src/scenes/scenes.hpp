#pragma once
// The game's scenes as an editor would hold them: registered by name, with the way a run starts.

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace scenes {

/// Options of a direct start from the command line.
struct StartOptions {
  std::string scene;                // empty: the game's first scene
  std::optional<int> level;         // a level number shown to the player (from 1)
  std::optional<std::string> mode;  // "descovery" or "endless"
};

/// Registers every scene of the game with the world.
void registerAll(engine::World& world);
/// The name of the scene the game opens without --scene.
std::string firstScene();
/// Starts the run: makes what must exist first, then loads the asked scene (or the first one).
void start(engine::World& world, const StartOptions& options);

}  // namespace scenes
