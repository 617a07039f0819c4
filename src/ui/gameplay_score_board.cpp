/*
 * Fills the target board from the player record and the running level whenever it is shown, and
 * hides it when its button is pressed. The board itself does not start the level; it just hides
 * the popup.
 */
#include "ui/gameplay_score_board.hpp"

#include <string>

#include "core/rules.hpp"
#include "engine/button_wiring.hpp"
#include "engine/world.hpp"
#include "gameplay/daily_level.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/inlevel_common.hpp"

namespace ui {

void Gameplay_ScoreBoard::onStart() {
  engine::wireButtons({&buDone}, [this](engine::Button* button) { SetButton(button); });
}

void Gameplay_ScoreBoard::onActivate() {
  auto* data = player::ThePlayerDataManager::Instance.get();
  // Without a data manager the index is 0 and `daily` below is false, so the title comes from
  // levelTitle(0).
  const int32_t levelIndex = data ? data->MAIN_PLAYER.iCurrentLevel : 0;
  const auto level = inlevel::currentLevel();
  // The daily challenge has no level number: it is named by its day, as on the level's bar.
  const bool daily = data && data->MAIN_PLAYER.bDaily;
  if (auto* t = txtLevel.get())
    t->text = daily ? gameplay::dailyTitle(world().today()) : core::levelTitle(levelIndex);
  if (auto* t = txtContent.get())
    t->text = "TARGET " + std::to_string(level.totalValue) + "\n IN " + std::to_string(level.time);
  // Worked out from the total value, not equal to it by definition: the line above shows the whole
  // total, this one the score for the first star.
  if (auto* t = txtScoreToWin.get())
    t->text = std::to_string(core::scoreForFirstStar(level.totalValue));
}

void Gameplay_ScoreBoard::SetButton(engine::Button* _button) {
  if (_button == buDone.get()) {
    inlevel::playSound(core::SOUND::ui_click_next);
    inlevel::hidePopup(core::POP_UP::target);
  }
}

}  // namespace ui
