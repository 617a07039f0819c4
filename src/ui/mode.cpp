/*
 * Turns a press in the mode popup into a mode stored in the player record, followed by the scene
 * or popup that goes with it. The mode is written before the UI manager is called, so what opens
 * next can already read the new choice.
 */
#include "ui/mode.hpp"

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

using MODE = core::TheEnumManager::MODE;

void Mode::onStart() {
  engine::wireButtons({&buBack, &buDiscovery, &buEndless, &buPvp},
                      [this](engine::Button* button) { SetButton(button); });
}

void Mode::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  auto* data = player::ThePlayerDataManager::Instance.get();
  // Back is settled before the check for a player record, so the popup can close without one.
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::mode);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  // Both are needed from here on: a mode without a scene change, or the reverse, would leave the
  // two out of step.
  if (!uiManager || !data) return;
  if (_button == buDiscovery.get()) {
    data->MAIN_PLAYER.eMode = MODE::descovery;
    uiManager->LoadScene(core::SCENE::LevelSelection);
  } else if (_button == buEndless.get()) {
    // The shop opens over the mode popup, which stays; the gameplay scene picks the level.
    data->MAIN_PLAYER.eMode = MODE::endless;
    uiManager->ShowPopup(core::POP_UP::shop);
  } else if (_button == buPvp.get()) {
    data->MAIN_PLAYER.eMode = MODE::pvp;
    uiManager->LoadScene(core::SCENE::Gameplay_Multiplayer);
  }
}

}  // namespace ui
