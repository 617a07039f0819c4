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

/// The "Managers" tree, detached. Each manager registers itself when the tree goes live; a
/// second tree (its scene entered again) removes its managers and the registered ones stay.
engine::ObjectPtr buildManagers();

/// Spawns the managers into `world`.
void spawnManagers(engine::World& world);

}  // namespace scenes
