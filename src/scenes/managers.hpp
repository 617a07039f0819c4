#pragma once
// The game's long-lived managers as the first scene holds them: one root "Managers" that
// survives scene changes, with the popup and scene manager (and every popup under it), the
// player data manager, the sound effects and the music. The root is also the popup canvas,
// drawn above every scene canvas.

#include "engine/object.hpp"

namespace engine {
class World;
}

namespace scenes {

/// The name of the managers' root.
inline constexpr const char* kManagersRoot = "Managers";

/// The "Managers" tree, detached. Each manager registers itself when the tree goes live.
engine::ObjectPtr buildManagers();

/// Spawns the managers into `world`, unless they live there already.
void spawnManagers(engine::World& world);

}  // namespace scenes
