#pragma once
// The support-item shop: the popup `shop` that stands between choosing what to play and the
// gameplay scene. `Shop` serves its two buttons; each row of the shop is a Module_TrackShop
// (module_track_shop.hpp). What the shop sells, at what price and up to which cap, is data:
// resources/shop.json, read by loadShopRows().

#include <cstdint>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/object.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"

namespace ui {

/// One row of the shop as the data file gives it.
struct ShopRowData {
  core::TheEnumManager::ITEMS_SUPPORT eItem = core::TheEnumManager::ITEMS_SUPPORT::bomb;
  /// Gems for one item; positive.
  int32_t _Price = 0;
  /// The row sells no more once the player holds this many; positive.
  int32_t iMaxNumberOfItem = 0;
  bool operator==(const ShopRowData&) const = default;
};

/// The rows the game ships with, one per support item in enumeration order; what a broken or
/// missing shop file falls back to.
std::vector<ShopRowData> defaultShopRows();

/// Reads "shop" (.json): {"rows": [{"item": "<support item name>", "price": n, "max": n}, …]},
/// rows in shop order. Never fails: a missing or unreadable file, or one without a usable row,
/// gives defaultShopRows(); a row with an unknown or repeated item is left out; a missing or
/// non-positive price or cap takes that item's default. Each fault logs a line naming the file,
/// the row and the field.
std::vector<ShopRowData> loadShopRows(const engine::Resources& resources);

/// The shop popup's controller: back closes the shop, ready goes on to the level (through the
/// gift popup when a rewarded video can be played now).
class Shop : public engine::Component {
 public:
  /// Closes the popup. Set by the builder.
  engine::Ref<engine::Button> buBack;
  /// Starts the level. Set by the builder.
  engine::Ref<engine::Button> buReady;

  /// Wires the buttons (before the popup's first frame, so a press right after it is shown
  /// already works).
  void onCreate() override;

 private:
  void SetButton(engine::Button* _button);
};

}  // namespace ui
