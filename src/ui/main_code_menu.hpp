#pragma once
// MainCode_Menu: the menu scene's controller. Play opens the mode choice; the other buttons open
// the gem store, the settings and the game's store page.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class MainCode_Menu : public engine::Component {
 public:
  engine::Ref<engine::Button> buPlay, buShop, buSetting, buMoregame, buLike, buRecords;

  void onStart() override;
  /// Acts on a pressed button of the menu (the one handler every button calls).
  void SetButton(engine::Button* _button);
};

}  // namespace ui
