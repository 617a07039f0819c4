#include "ui/main_code_level_selection.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "engine/button_wiring.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_level_button.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

engine::Ref<MainCode_LevelSelection> MainCode_LevelSelection::Instance;

void MainCode_LevelSelection::onCreate() {
  if (!Instance) Instance = this;
  world().time().timeScale = 1;
  auto* data = player::ThePlayerDataManager::Instance.get();
  int32_t totalLevels = data ? data->TOTAL_LEVEL : 0;
  iTotalPage = static_cast<int32_t>(
      std::ceil(static_cast<float>(totalLevels) / static_cast<float>(iTotalButton)));
  // With no level at all there is still the one (empty) page to show.
  iTotalPage = std::max(iTotalPage, 1);
  if (txtTotalStar && data) txtTotalStar->text = std::to_string(data->MAIN_PLAYER.GetTotalStar());
  LIST_BUTTON_LEVEL.clear();
  if (auto* group = GROUP_LEVEL_BUTTON.get())
    for (auto& child : group->children())
      if (auto* b = child->get<TheLevelButton>()) LIST_BUTTON_LEVEL.push_back(b);
  InitButtonLevel(iCurrentPage);
  if (auto* ads = services::TheAdsManager::Instance.get()) ads->ShowFullAdsOneTimeInGame();
}

void MainCode_LevelSelection::onStart() {
  engine::wireButtons({&buBack, &buMap_Next, &buMap_Back},
                      [this](engine::Button* button) { SetButton(button); });
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
}

void MainCode_LevelSelection::onUpdate() {
  if (!world().input().backUp) return;
  audio::TheSoundManager::Play(core::SOUND::ui_click_back);
  if (auto* uiManager = TheUiManager::Instance.get()) uiManager->LoadScene(core::SCENE::Menu);
}

void MainCode_LevelSelection::InitButtonLevel(int32_t _currentPage) {
  if (txtCountPage) txtCountPage->text = fmt::format("{}/{}", _currentPage, iTotalPage);
  nlohmann::json unlocked = nlohmann::json::array();
  auto* data = player::ThePlayerDataManager::Instance.get();
  for (size_t i = 0; i < LIST_BUTTON_LEVEL.size(); ++i) {
    int32_t index = (_currentPage - 1) * iTotalButton + static_cast<int32_t>(i);
    if (auto* b = LIST_BUTTON_LEVEL[i].get()) b->Init(index);
    if (data && index < data->TOTAL_LEVEL && data->MAIN_PLAYER.IsLevelUnlocked(index))
      unlocked.push_back(index + 1);
  }
  world().trace().emit("level.page",
                       {{"page", _currentPage}, {"pages", iTotalPage}, {"unlocked", unlocked}});
  // Restart whatever the group runs on activation (its entry animation).
  if (auto* group = GROUP_LEVEL_BUTTON.get()) {
    group->setActive(false);
    group->setActive(true);
  }
}

void MainCode_LevelSelection::SetButton(engine::Button* _button) {
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->LoadScene(core::SCENE::Menu);
  } else if (_button == buMap_Next.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    iCurrentPage = iCurrentPage + 1 > iTotalPage ? 1 : iCurrentPage + 1;
    InitButtonLevel(iCurrentPage);
  } else if (_button == buMap_Back.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    iCurrentPage = iCurrentPage == 1 ? iTotalPage : iCurrentPage - 1;
    InitButtonLevel(iCurrentPage);
  }
}

}  // namespace ui
