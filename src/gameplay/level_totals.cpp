#include "gameplay/level_totals.hpp"

#include "core/saturating.hpp"

namespace gameplay {

bool countsInLevel(const ItemsData& definition) {
  // A bag draws 10..100 every time it is asked; every other kind's worth is its base value
  // raised by factors above 1, so it is at least 1 exactly when the base value is.
  return definition.eItem == core::TheEnumManager::ITEMS::random_bag || definition.iValue >= 1;
}

bool countsInLevel(const LevelItem& item) {
  return item.active && item.definition && countsInLevel(*item.definition);
}

LevelTotals levelTotals(const LevelLayout& layout) {
  LevelTotals totals;
  for (const LevelItem& item : layout.items) {
    if (!countsInLevel(item)) continue;
    totals.items += 1;
    totals.value = core::saturatingAdd(totals.value, item.definition->iValue);
  }
  return totals;
}

}  // namespace gameplay
