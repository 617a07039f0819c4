#pragma once
// Level files: the loader and validator of item definitions and level layouts, and the builder
// of a layout's object tree. Both formats are documented in the README and kept stable:
//
//   resources/4_Items/<Name>.json
//     { "item": "gold_2", "sprite": "1_Sprites/Items/gold_2", "speed": 2.6, "value": 100,
//       "radius": 0.33 }
//   resources/5_Levels/Level_<n>.json
//     { "time": 60, "random_background": true, "background": "2_Background/Map02",
//       "items": [ { "definition": "Gold_2", "x": 0.9, "y": -0.5, "name": "Gold_2",
//                    "swims": false, "active": true, "sprite": "..." }, ... ] }
//
// `random_background` (default true), `background`, and the item keys `name` (default the
// definition's name), `swims` (default false), `active` (default true) and `sprite` (default the
// definition's picture) are optional. A file that does not read gets one log line naming the
// file and the field, and nothing is built from it.

#include <optional>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "gameplay/items_data.hpp"

namespace engine {
class Resources;
}

namespace gameplay {

/// One item of a layout.
struct LevelItem {
  ItemsDataPtr definition;
  float x = 0, y = 0;
  std::string name;
  std::string sprite;  // the picture shown in the field
  bool swims = false;
  bool active = true;
};

/// A level layout as read from its file.
struct LevelLayout {
  std::string path;  // resource path, "5_Levels/Level_3"
  int time = 60;
  bool randomBackground = true;
  std::string background;  // "" when the file gives none
  std::vector<LevelItem> items;
};

/// Reads and checks the item definition "4_Items/<name>"; nothing (and a log line naming the
/// file and the field) if it is missing or broken.
std::optional<ItemsData> loadItemDefinition(const engine::Resources& resources,
                                            const std::string& name);

/// Reads and checks the layout at resource `path` ("5_Levels/Level_3") with the definitions it
/// names; nothing (and a log line naming the file and the field) if it is missing or broken.
/// `quietIfMissing` leaves out the line for a file that does not exist at all.
std::optional<LevelLayout> loadLevelLayout(const engine::Resources& resources,
                                           const std::string& path, bool quietIfMissing = false);

/// Number of levels: layouts "5_Levels/Level_<n>" from 1 up to the first that is missing or
/// does not read (the broken one is logged), at most 999. For ThePlayerDataManager::GetTotalLevel.
int countLevels(const engine::Resources& resources);

/// The object tree of a layout, detached: a root "Level_<n>" with LevelConfig, then one child a
/// item in file order (Sprite, CircleArea, TheItem, Module_FishingMove if it swims).
engine::ObjectPtr buildLevel(const LevelLayout& layout);

/// Sorting orders of the field's pictures.
inline constexpr int kBackgroundOrder = -100;
inline constexpr int kItemOrder = 0;

}  // namespace gameplay
