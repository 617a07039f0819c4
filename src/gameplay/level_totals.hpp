#pragma once
// A layout's two totals worked out from its file, before any level is built: the number of items
// the hook must bring home to end the level and their summed base value (the target shown to the
// player). They follow the rule the items count themselves in by when a level is made: an item
// switched off in the layout never counts, and one counts when its worth is at least 1 (a money
// bag always is).

#include <cstdint>

#include "gameplay/items_data.hpp"
#include "gameplay/level_file.hpp"

namespace gameplay {

struct LevelTotals {
  int32_t items = 0;
  int32_t value = 0;
  bool operator==(const LevelTotals&) const = default;
};

/// Whether an item of this definition counts toward the level's totals.
bool countsInLevel(const ItemsData& definition);
/// Whether `item` counts: active, with a definition that counts.
bool countsInLevel(const LevelItem& item);

/// The totals the level built from `layout` starts with.
LevelTotals levelTotals(const LevelLayout& layout);

}  // namespace gameplay
