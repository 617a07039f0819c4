/*
 * Silences the level when the popup becomes active, then maps the pressed button to the next scene
 * and leaves the whole exit to inlevel::leaveTo. An unknown button does nothing.
 */
#include "ui/gameover.hpp"

#include "engine/button_wiring.hpp"
#include "ui/inlevel_common.hpp"

namespace ui {

void Gameover::onStart() {
  engine::wireButtons({&buReplay, &buContinue},
                      [this](engine::Button* button) { SetButton(button); });
}

void Gameover::onActivate() {
  inlevel::stopMusic();
  inlevel::stopSounds();
  // Has to follow stopSounds, which would otherwise cut it off.
  inlevel::playSound(core::SOUND::ui_fail);
}

void Gameover::SetButton(engine::Button* _button) {
  using namespace inlevel;
  core::SCENE next;
  if (_button == buReplay.get())
    next = core::SCENE::Gameplay;
  else if (_button == buContinue.get())
    next = core::SCENE::LevelSelection;
  else
    return;
  leaveTo(next, core::POP_UP::gameover);
}

}  // namespace ui
