#pragma once
// Level layouts written the way the shipped ones are: the level's fields one a line, one item a
// line, keys in the order the README gives them. The refresh tool and the level editor write
// through here, so a layout written by either reads the same in a diff.

#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/level_file.hpp"

namespace gameplay {

/// A layout file's text from its JSON object (any keys, kept in their order).
std::string formatLayout(const nlohmann::ordered_json& layout);

/// The JSON object of `layout`, leaving out every optional key that holds its default (positions
/// rounded to a hundredth of a unit, as a level designer types them).
nlohmann::ordered_json layoutJson(const LevelLayout& layout);

}  // namespace gameplay
