#include "ui/pause.hpp"

#include "engine/button_wiring.hpp"
#include "ui/inlevel_common.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

/// Replay plays the scene paused again: the two-player scene, or else the level.
core::SCENE replayScene() {
  auto* manager = TheUiManager::Instance.get();
  bool twoPlayers = manager && manager->CURRENT_SCENE() == core::SCENE::Gameplay_Multiplayer;
  return twoPlayers ? core::SCENE::Gameplay_Multiplayer : core::SCENE::Gameplay;
}

}  // namespace

void Pause::onStart() {
  engine::wireButtons({&buReplay, &buMenu, &buResume},
                      [this](engine::Button* button) { SetButton(button); });
}

void Pause::SetButton(engine::Button* _button) {
  using namespace inlevel;
  if (_button == buReplay.get()) {
    playSound(core::SOUND::ui_click_next);
    loadScene(replayScene());
    hidePopup(core::POP_UP::pause);
    showFullAds();
  } else if (_button == buMenu.get()) {
    // Not hidden here: the scene change hides every popup, without telling the level.
    playSound(core::SOUND::ui_click_next);
    loadScene(core::SCENE::Menu);
    showFullAds();
  } else if (_button == buResume.get()) {
    playSound(core::SOUND::ui_click_next);
    hidePopup(core::POP_UP::pause);
    showFullAds();
  }
}

}  // namespace ui
