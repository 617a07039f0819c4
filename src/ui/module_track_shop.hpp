#pragma once
// Module_TrackShop: one row of the support-item shop. It sells one support item for a price in
// gems up to a cap, shows the price and "count/cap", and tints its buy button gray once the
// player holds the cap. The row reloads the player's count each time it becomes active (the
// shop opens), so changes made elsewhere (gifts, a reset) show the next time.
//
// A buy press with too few gems plays `sfx_wrong` and opens the note `no_gem` over the shop,
// changing nothing. With enough gems it plays `ui_purchase`, buys one item, refreshes every coin
// board and reports the item to analytics; a row at its cap refuses the press (`ui_click_back`,
// nothing bought, nothing reported). The record is not saved here.

#include <cstdint>

#include "core/enums.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Module_TrackShop : public engine::Component {
 public:
  using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;

  /// The support item this row sells.
  ITEMS_SUPPORT eItem = ITEMS_SUPPORT::bomb;
  /// The row's copy of the player's count of eItem.
  int32_t iCurrentNumberOfItem = 0;
  /// The cap: no more is sold once the player holds this many.
  int32_t iMaxNumberOfItem = 1;
  /// Shows the price. Set by the builder.
  engine::Ref<engine::Text> txtPrice;
  /// Shows "count/cap". Set by the builder.
  engine::Ref<engine::Text> txtNumber;
  /// The buy button; its image is tinted gray at the cap. Set by the builder, which binds its
  /// click to Function_Buy.
  engine::Ref<engine::Button> buBuy;
  /// Gems for one item.
  int32_t _Price = 1;

  /// Buys one item for this row (see above). Nothing without a player record.
  void Function_Buy();

  /// Tint of the buy button below the cap and at it.
  static constexpr engine::Color kOpen{1, 1, 1, 1};
  static constexpr engine::Color kAtCap{0.5f, 0.5f, 0.5f, 1};

  void onActivate() override;

 private:
  void showNumber();
  void tintBuy(bool atCap);
};

}  // namespace ui
