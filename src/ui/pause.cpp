#include "ui/pause.hpp"

#include "core/screens.hpp"
#include "engine/button_wiring.hpp"
#include "engine/input.hpp"
#include "engine/world.hpp"
#include "gameplay/controls.hpp"
#include "gameplay/player_controls.hpp"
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

/// A pause the game opened by itself (the window left, a gamepad unplugged) is no choice of the
/// player's, and costs them no full-screen ad.
bool openedByGame() {
  auto* screens = core::Screens::Instance.get();
  return screens && screens->bPauseByGame;
}

}  // namespace

void Pause::onStart() {
  engine::wireButtons({&buReplay, &buMenu, &buResume},
                      [this](engine::Button* button) { SetButton(button); });
}

void Pause::onActivate() {
  openedAt_ = world().time().frame;
}

void Pause::onUpdate() {
  // The keys that pause (as bound, and the back key) resume too; not the very press that opened
  // the popup.
  engine::Input& in = world().input();
  if (world().time().frame == openedAt_ || !buResume) return;
  if (!gameplay::asksPause(in, world().bindings())) return;
  // Used up, so the level below does not take the same press for a new pause.
  world().bindings().take(in, gameplay::controls::pause);
  in.backUp = false;
  buResume->click();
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
    const bool byGame = openedByGame();
    hidePopup(core::POP_UP::pause);
    if (!byGame) showFullAds();
  }
}

}  // namespace ui
