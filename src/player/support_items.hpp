#pragma once
// The support items as one table. Each item has a row of data (resources/shop.json, read by
// loadSupportItems): its id, which is the name of its kind in TheEnumManager.ITEMS_SUPPORT (and
// the name analytics get), the shop's price and cap, and whether its counter is kept until used
// or lasts one level. The rows' order is the shop's.
//
// Each item also has its counter in the player record (support_counters.hpp). The shop, the
// save, the gameplay controller and its head-up display loop over these two tables instead of
// naming the seven counters.

#include <cstdint>
#include <vector>

#include "core/enums.hpp"
#include "engine/resources.hpp"

namespace player {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;

/// How long a support item's counter lasts: kept until used (one per use), or set back to 0
/// when the gameplay scene ends.
enum class Lasting { kept, oneLevel };

/// One support item as the data gives it.
struct SupportItem {
  ITEMS_SUPPORT eItem = ITEMS_SUPPORT::bomb;
  /// Gems for one item; positive.
  int32_t _Price = 0;
  /// The shop sells no more once the player holds this many; positive.
  int32_t iMaxNumberOfItem = 0;
  Lasting lasts = Lasting::kept;
  bool operator==(const SupportItem&) const = default;
};

/// The items the game ships with, one per kind in enumeration order: bombs and clocks kept,
/// the other five for one level. What a broken or missing data file falls back to.
std::vector<SupportItem> defaultSupportItems();

/// Reads "shop" (.json): {"rows": [{"item": "<kind>", "price": n, "max": n, "lasts": "kept" |
/// "level"}, …]}, rows in shop order. Never fails: a missing or unreadable file, or one without
/// a usable row, gives defaultSupportItems(); a row with an unknown or repeated item is left
/// out; a missing or unusable price, cap or lifetime takes that item's default. Each fault logs
/// a line naming the file, the row and the field.
std::vector<SupportItem> loadSupportItems(const engine::Resources& resources);

/// How long `item`'s counter lasts: as its row among `items` says, or as the shipped default's
/// when the data has no row for it (the item is not sold, but gifts may still give it).
Lasting LastingOf(ITEMS_SUPPORT item, const std::vector<SupportItem>& items);

}  // namespace player
