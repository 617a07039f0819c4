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
//                    "swims": false, "active": true, "sprite": "...", "flip": false,
//                    "swim_speed": 2.0 }, ... ] }
//
// `random_background` (default true), `background`, and the item keys `name` (default the
// definition's name), `swims` (default false), `active` (default true), `sprite` (default the
// definition's picture), `flip` (default false: the picture mirrored) and `swim_speed` (a
// swimmer's speed before its random slowing, default 2.0) are optional. A file that does not read
// gets one log line naming the file and the field, and nothing is built from it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"
#include "gameplay/items_data.hpp"

namespace engine {
class Resources;
}

namespace gameplay {

/// The item definitions of the game ("4_Items/<name>"), in the order the refresh command tries
/// them and the level editor's palette shows them.
inline constexpr std::array<std::string_view, 16> kItemDefinitionNames = {
    "Bao",       "Bone", "Gold_1", "Gold_2", "Gold_3", "Diamond_1", "Diamond_2", "Diamond_3",
    "Diamond_4", "Fish", "Rock_1", "Rock_2", "Rock_3", "Rock_4",    "Skull",     "Tnt"};

/// A swimmer's speed, world units a second, unless its layout gives one.
inline constexpr float kSwimSpeed = 2.0f;

/// One item of a layout.
struct LevelItem {
  ItemsDataPtr definition;
  float x = 0, y = 0;
  std::string name;
  std::string sprite;  // the picture shown in the field
  bool swims = false;
  bool active = true;
  bool flip = false;
  float swimSpeed = kSwimSpeed;

  /// Same place, looks and definition (by name: two reads of one file are equal).
  bool operator==(const LevelItem& other) const;
};

/// A level layout as read from its file.
struct LevelLayout {
  std::string path;  // resource path, "5_Levels/Level_3"
  int time = 60;
  bool randomBackground = true;
  std::string background;  // "" when the file gives none
  std::vector<LevelItem> items;

  bool operator==(const LevelLayout&) const = default;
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

/// Reads and checks a layout from `text` (named `file` in log lines) with the definitions of
/// `resources`: the same checks as loadLevelLayout, for a layout that is not a resource (a file
/// being edited, a shared level).
std::optional<LevelLayout> parseLevelLayout(const engine::Resources& resources,
                                            const std::string& text, const std::string& file);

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
