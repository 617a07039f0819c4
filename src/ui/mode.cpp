/*
 * Sets the game mode on the player record and then leads to the scene or popup that goes with it.
 * onActivate rewrites the daily line each time the popup opens, from the records and today's date.
 * SetButton stores the choice before it loads a scene or shows the shop, so that what opens next
 * can already read it.
 */
#include "ui/mode.hpp"

#include <fmt/format.h>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "player/the_records_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

using MODE = core::TheEnumManager::MODE;

void Mode::onStart() {
  engine::wireButtons({&buBack, &buDiscovery, &buEndless, &buPvp, &buDaily},
                      [this](engine::Button* button) { SetButton(button); });
}

void Mode::onActivate() {
  if (!txtDaily) return;
  auto* records = player::TheRecordsManager::Instance.get();
  const std::string today = world().today();
  const auto* d = records ? &records->RECORDS.daily : nullptr;
  const bool done = d && d->day == today && d->scored;
  // The streak still counts if its last day is today or yesterday. A streak of 5 last extended
  // yesterday shows 5; after a whole missed day it shows 0. Only the text changes here, not the
  // record.
  const int streak = d && (d->day == today || player::isNextDay(d->day, today)) ? d->streak : 0;
  txtDaily->text = done ? fmt::format("TODAY {}  -  STREAK {}  -  PRACTICE", d->best, streak)
                        : fmt::format("TODAY'S TRY IS WAITING  -  STREAK {}", streak);
}

void Mode::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::mode);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  if (!uiManager || !data) return;
  // Set on every choice, so picking endless after the daily challenge clears the flag. Both use
  // MODE::endless, and this flag alone tells them apart.
  data->MAIN_PLAYER.bDaily = _button == buDaily.get();
  if (_button == buDiscovery.get()) {
    data->MAIN_PLAYER.eMode = MODE::descovery;
    uiManager->LoadScene(core::SCENE::LevelSelection);
  } else if (_button == buEndless.get() || _button == buDaily.get()) {
    // The shop opens over the mode popup, which stays; the gameplay scene picks the level
    // (the day's for the daily challenge).
    data->MAIN_PLAYER.eMode = MODE::endless;
    uiManager->ShowPopup(core::POP_UP::shop);
  } else if (_button == buPvp.get()) {
    data->MAIN_PLAYER.eMode = MODE::pvp;
    uiManager->LoadScene(core::SCENE::Gameplay_Multiplayer);
  }
}

}  // namespace ui
