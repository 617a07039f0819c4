/*
 * Leads back to the menu from two inputs, the button's click and the back key polled each frame,
 * through one shared method so both sound and act alike.
 */
#include "ui/main_code_multiplayer.hpp"

#include "audio/the_sound_manager.hpp"
#include "engine/world.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void MainCode_Multiplayer::onStart() {
  if (auto* b = buBack.get()) b->onClick([this] { backToMenu(); });
}

void MainCode_Multiplayer::onUpdate() {
  if (world().input().backUp) backToMenu();
}

void MainCode_Multiplayer::backToMenu() {
  audio::TheSoundManager::Play(core::SOUND::ui_click_back);
  if (auto* uiManager = TheUiManager::Instance.get()) uiManager->LoadScene(core::SCENE::Menu);
}

}  // namespace ui
