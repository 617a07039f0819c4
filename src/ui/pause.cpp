#include "ui/pause.hpp"

#include "ui/inlevel_common.hpp"

namespace ui {

void Pause::onStart() {
  for (auto* b : {&buReplay, &buMenu, &buResume})
    if (engine::Button* button = b->get()) button->onClick([this, button] { SetButton(button); });
}

void Pause::SetButton(engine::Button* _button) {
  using namespace inlevel;
  if (_button == buReplay.get()) {
    playSound(core::SOUND::ui_click_next);
    loadScene(core::SCENE::Gameplay);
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
