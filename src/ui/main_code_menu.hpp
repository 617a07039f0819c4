#pragma once
// MainCode_Menu: the menu scene's controller. Play opens the mode choice; the other buttons open
// the gem store, the settings, the maker's other games and the game's store page. The back key
// (Escape) asks whether to quit the game.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class MainCode_Menu : public engine::Component {
 public:
  engine::Ref<engine::Button> buPlay, buShop, buSetting, buMoregame, buLike, buRecords, buEditor;
  /// The quit question (inactive until the back key) and its two answers.
  engine::Ref<engine::Object> objQuitConfirm;
  engine::Ref<engine::Button> buQuit, buStay;

  void onStart() override;
  /// The back key, with no popup over the menu, asks whether to quit.
  void onUpdate() override;
  /// Acts on a pressed button of the menu (the one handler every button calls).
  void SetButton(engine::Button* _button);
  /// The quit question's answer: quit the game, or back to the menu.
  void AnswerQuit(engine::Button* _button);
};

}  // namespace ui
