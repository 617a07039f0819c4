#include "ui/main_code_menu.hpp"

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/button_wiring.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void MainCode_Menu::onStart() {
  engine::wireButtons({&buPlay, &buShop, &buSetting, &buMoregame, &buLike, &buRecords},
                      [this](engine::Button* button) { SetButton(button); });
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
}

void MainCode_Menu::SetButton(engine::Button* _button) {
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  auto* uiManager = TheUiManager::Instance.get();
  if (!uiManager) return;
  if (_button == buPlay.get()) {
    uiManager->ShowPopup(core::POP_UP::mode);
  } else if (_button == buShop.get()) {
    uiManager->ShowPopup(core::POP_UP::iap);
  } else if (_button == buRecords.get()) {
    uiManager->ShowPopup(core::POP_UP::records);
  } else if (_button == buSetting.get()) {
    uiManager->ShowPopup(core::POP_UP::setting);
  } else if (_button == buMoregame.get() || _button == buLike.get()) {
    if (auto* data = player::ThePlayerDataManager::Instance.get())
      uiManager->LoadLink(data->GAME_INFO.strLinkLike());
  }
}

}  // namespace ui
