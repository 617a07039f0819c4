/*
 * Fills the lost-level popup each time it is shown and turns its two buttons into a scene change.
 * Buttons are wired once at the start, while the texts are worked out anew from the record's
 * current score and the running level.
 */
#include "ui/gameover.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "core/rules.hpp"
#include "engine/button_wiring.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/inlevel_common.hpp"

namespace ui {

void Gameover::onStart() {
  engine::wireButtons({&buReplay, &buContinue},
                      [this](engine::Button* button) { SetButton(button); });
}

void Gameover::onActivate() {
  inlevel::stopMusic();
  inlevel::stopSounds();
  inlevel::playSound(core::SOUND::ui_fail);
  auto* record = player::ThePlayerDataManager::record();
  const int32_t score = record ? record->iCurrentScore : 0;
  const int32_t needed = core::scoreToWin(inlevel::currentLevel().totalValue);
  if (auto* t = txtCurrentScore.get()) t->text = "YOUR SCORE: " + std::to_string(score);
  // With 300 needed and a score of 240 this reads "60 SHORT OF 300"; the max keeps a score above
  // the need from showing a negative number.
  if (auto* t = txtMissing.get())
    t->text = fmt::format("{} SHORT OF {}", std::max(0, needed - score), needed);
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
  // Reached for the two known buttons; another one returns above and leaves the popup open.
  leaveTo(next, core::POP_UP::gameover);
}

}  // namespace ui
