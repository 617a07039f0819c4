#pragma once
// IapShop: the gem store popup (`iap`). One row per gem pack with its description, its price and
// a buy button, and a back button that closes the store. The rows are prepared once, when the
// popup object is made (so a press right after the popup is first shown already works); a pack
// changed later is shown when the popup object is made again.
//
// A buy press plays ui_click_next and asks the scene's gem store manager (TheIapManager) to buy
// the row's pack; the store's answer comes later, and the popup stays open and usable meanwhile.

#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "player/info_game.hpp"

namespace ui {

class IapShop : public engine::Component {
 public:
  /// One row, all set by the builder.
  struct UnitTrack {
    /// The pack of this row (one of ThePlayerDataManager::LIST_IAP_CONFIG).
    player::IapData DATA;
    /// The row's name; scene content, the shop never writes it.
    engine::Ref<engine::Text> txtPackName;
    /// Receives the pack's strContent.
    engine::Ref<engine::Text> txtContent;
    /// Receives the price, e.g. "0.99$".
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> buBuy;
  };

  /// Closes the popup. Set by the builder.
  engine::Ref<engine::Button> buBack;
  /// The rows, in the order shown. Set by the builder.
  std::vector<UnitTrack> LIST_IAP_TRACK;

  /// A price as the rows show it: the shortest decimal form of the float that reads back as the
  /// same float, then "$" with no space (0.99 -> "0.99$", 2 -> "2$", 1.5 -> "1.5$").
  static std::string PriceText(float priceDollar);

  void onCreate() override;
  /// Says so in the note when a purchase was refused because progress cannot be saved.
  void onUpdate() override;

 private:
  void SetButton(engine::Button* _button);
  bool prepared_ = false;
};

}  // namespace ui
