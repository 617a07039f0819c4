/*
 * Draws one level button from the player's data and reacts to its press. Init can run repeatedly
 * on the same button as pages turn, so a call has to undo what the last one left, such as the
 * locked number or the transparent colour. ButtonThis then works from the index that Init stored.
 */
#include "ui/the_level_button.hpp"

#include <algorithm>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "player/the_player_data_manager.hpp"
#include "ui/main_code_level_selection.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void TheLevelButton::onCreate() {
  if (auto* b = buThis.get()) b->onClick([this] { ButtonThis(); });
}

void TheLevelButton::Init(int32_t _index) {
  auto* data = player::ThePlayerDataManager::Instance.get();
  auto* selection = MainCode_LevelSelection::Instance.get();
  engine::Button* button = buThis.get();
  engine::Image* image = button ? button->object().get<engine::Image>() : nullptr;
  engine::Text* label = txtLevel.get();
  if (!data || !image) return;
  if (auto* locked = txtLockedLevel.get()) locked->text.clear();
  if (_index >= data->TOTAL_LEVEL) {
    image->color = {0, 0, 0, 0};
    if (label) label->text.clear();
    // A blank button would otherwise still open the level it showed on the page before.
    button->interactable = false;
    return;
  }
  button->interactable = true;
  image->color = {1, 1, 1, 1};
  iIndexOfLevel = _index;
  if (label) label->text = std::to_string(_index + 1);
  int32_t stars = data->MAIN_PLAYER.GetStar(iIndexOfLevel);
  // One arm is a temporary, so the result is one too, a copy of the list; the reference keeps it
  // alive until Init returns.
  const auto& looks = selection ? selection->LIST_SPRITE_BUTTON_LEVEL : std::vector<std::string>{};
  auto look = [&](size_t entry) { return entry < looks.size() ? looks[entry] : std::string(); };
  if (data->MAIN_PLAYER.IsLevelUnlocked(iIndexOfLevel)) {
    // The star count is the index of the picture, and entry 4 is the locked look. A negative count
    // is raised to 0, as the cast would turn it into a huge index.
    image->picture = look(static_cast<size_t>(std::max(stars, 0)));
  } else {
    image->picture = look(4);
    if (label) label->text.clear();
    if (auto* locked = txtLockedLevel.get()) locked->text = std::to_string(_index + 1);
  }
}

void TheLevelButton::ButtonThis() {
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data || !data->MAIN_PLAYER.IsLevelUnlocked(iIndexOfLevel)) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_click_next);
  // Stored before the popup opens, so whatever runs on its showing already finds the new level.
  data->MAIN_PLAYER.iCurrentLevel = iIndexOfLevel;
  if (auto* uiManager = TheUiManager::Instance.get()) uiManager->ShowPopup(core::POP_UP::shop);
}

}  // namespace ui
