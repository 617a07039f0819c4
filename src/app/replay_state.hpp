#pragma once
// What a replay checks: the state of the level being played, as named fields, and the hash of
// the content that decides how a level plays.

#include <string>

#include "app/replay_file.hpp"

namespace engine {
class Resources;
class World;
}  // namespace engine

namespace app {

/// The level's state now: score, countdown, status, items left, the hooks, the random source
/// and a hash of every object on the field. Equal fields mean the same game.
StateFields levelState(engine::World& world);
/// The level has been decided: won, lost, or the match is over.
bool levelDecided();
/// A short hash of the content that changes how the replay's level plays: the item definitions,
/// the rules file and the level layout (none for the daily challenge, made from the date; every
/// layout for a level drawn at random: endless, a match), as the game finds them (an overlay
/// counts). Pictures, sounds, texts, prices and the other levels are left out, so new art or a new
/// level 40 does not turn away a replay of level 3.
std::string contentHash(const engine::Resources& resources, const ReplayHeader& header);

}  // namespace app
