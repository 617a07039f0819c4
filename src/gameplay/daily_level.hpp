#pragma once
// The daily challenge's level: made from the date alone, so everyone playing the same version on
// the same day gets the same field. Its own random source, seeded by the date; the game's random
// source is left as it is.

#include <string>

#include "gameplay/level_file.hpp"

namespace engine {
class Resources;
}

namespace gameplay {

/// The layout of the challenge of `day` (YYYY-MM-DD), from the item definitions in `resources`.
LevelLayout dailyLayout(const engine::Resources& resources, const std::string& day);
/// The title the challenge of `day` is shown with, where a level shows its number: "DAILY 12-31".
std::string dailyTitle(const std::string& day);

}  // namespace gameplay
