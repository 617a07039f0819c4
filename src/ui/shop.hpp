#pragma once
// The support-item shop: the popup `shop` that stands between choosing what to play and the
// gameplay scene. `Shop` serves its two buttons; each row of the shop is a Module_TrackShop
// (module_track_shop.hpp). What the shop sells, at what price and up to which cap, is the
// support items' table (player/support_items.hpp).

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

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
