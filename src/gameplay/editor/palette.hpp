#pragma once
// The kinds of item a level maker can place: every item definition of the game, in the order the
// palette shows them.

#include <vector>

#include "gameplay/items_data.hpp"

namespace engine {
class Resources;
}

namespace gameplay::editor {

/// The definitions of kItemDefinitionNames that read (a broken one is logged and left out).
std::vector<ItemsDataPtr> loadPalette(const engine::Resources& resources);

}  // namespace gameplay::editor
