/*
 * Loads each definition in the order of kItemDefinitionNames; one that fails is skipped, so later
 * positions can differ from that list.
 */
#include "gameplay/editor/palette.hpp"

#include <string>

#include "gameplay/level_file.hpp"

namespace gameplay::editor {

std::vector<ItemsDataPtr> loadPalette(const engine::Resources& resources) {
  std::vector<ItemsDataPtr> out;
  for (std::string_view name : kItemDefinitionNames)
    if (auto def = loadItemDefinition(resources, std::string(name)))
      out.push_back(std::make_shared<const ItemsData>(std::move(*def)));
  return out;
}

}  // namespace gameplay::editor
