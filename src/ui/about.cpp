/*
 * Fills the popup's logo and e-mail text from GAME_INFO once, on start, and sends both buttons to
 * one handler that tells them apart by pointer. Without a player data manager the logo and text
 * stay as built.
 */
#include "ui/about.hpp"

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void About::onStart() {
  if (auto* data = player::ThePlayerDataManager::Instance.get()) {
    if (imaLogo) imaLogo->picture = data->GAME_INFO.sprLogoPNG;
    if (txtEmail) txtEmail->text = "EMAIL: " + data->GAME_INFO.strEmailUser;
  }
  engine::wireButtons({&buLikeUs, &buBack}, [this](engine::Button* button) { SetButton(button); });
}

void About::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  if (_button == buLikeUs.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    auto* data = player::ThePlayerDataManager::Instance.get();
    // Opening the link takes both managers, one for the address and one to open it; if either is
    // missing the press only clicks.
    if (uiManager && data) uiManager->LoadLink(data->GAME_INFO.strLinkLike());
  } else if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::about);
  }
}

}  // namespace ui
