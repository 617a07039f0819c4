/*
 * Shows the levels in pages of buttons, with the player's own levels as one extra page at the end
 * where the scene has it. onCreate works out the number of pages and collects the buttons, and
 * InitButtonLevel then fills them for one page. The arrows change iCurrentPage and call it again,
 * wrapping round at both ends. iTotalPage counts the pages of built-in levels alone, so a page
 * number above it means My levels.
 */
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
#include "ui/my_levels_page.hpp"
#include "ui/the_level_button.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

engine::Ref<MainCode_LevelSelection> MainCode_LevelSelection::Instance;

void MainCode_LevelSelection::onCreate() {
  if (!Instance) Instance = this;
  world().time().timeScale = 1;
  auto* data = player::ThePlayerDataManager::Instance.get();
  int32_t totalLevels = data ? data->TOTAL_LEVEL : 0;
  // Rounded up so that a last, partly filled page counts: 25 levels at 12 buttons a page make 3
  // pages.
  iTotalPage = static_cast<int32_t>(
      std::ceil(static_cast<float>(totalLevels) / static_cast<float>(iTotalButton)));
  // With no level at all there is still the one (empty) page to show.
  iTotalPage = std::max(iTotalPage, 1);
  // Coming back from the editor (a level of My levels played or made) shows My levels again.
  if (auto* ui = TheUiManager::Instance.get(); objMyLevels && ui && ui->GetPreScene() == "Editor")
    iCurrentPage = iTotalPage + 1;
  if (txtTotalStar && data) txtTotalStar->text = std::to_string(data->MAIN_PLAYER.GetTotalStar());
  // The order of the group's children becomes the order of the levels, since InitButtonLevel works
  // out a level from a button's place in this list. It must be filled before that call.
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

int32_t MainCode_LevelSelection::pagesShown() const {
  // The range the arrows move in, as opposed to iTotalPage.
  return iTotalPage + (objMyLevels ? 1 : 0);
}

void MainCode_LevelSelection::InitButtonLevel(int32_t _currentPage) {
  if (auto* mine = objMyLevels.get()) {
    const bool myPage = _currentPage > iTotalPage;
    // The level buttons and My levels take turns: one is hidden whenever the other is shown.
    if (auto* group = GROUP_LEVEL_BUTTON.get()) group->setActive(!myPage);
    if (myPage) {
      if (txtCountPage) txtCountPage->text.clear();  // the page has its own title
      mine->Show(_currentPage, pagesShown());
      return;
    }
    mine->Hide();
  }
  if (txtCountPage) txtCountPage->text = fmt::format("{}/{}", _currentPage, iTotalPage);
  nlohmann::json unlocked = nlohmann::json::array(), stars = nlohmann::json::array();
  auto* data = player::ThePlayerDataManager::Instance.get();
  engine::Button* newest = nullptr;  // the last open level on the page: the one to play next
  for (size_t i = 0; i < LIST_BUTTON_LEVEL.size(); ++i) {
    // Levels count from 0 here and from 1 in the trace: on page 2 with 12 buttons, the button at
    // place 3 gets index 15 and is traced as level 16. On the last page the index can pass the
    // last level, so it is tested against TOTAL_LEVEL before the player data is asked.
    int32_t index = (_currentPage - 1) * iTotalButton + static_cast<int32_t>(i);
    auto* b = LIST_BUTTON_LEVEL[i].get();
    if (b) b->Init(index);
    // Buttons are reused from page to page, so the mark of the previous page has to be taken off.
    if (b && b->buThis) b->buThis->focusFirst = false;
    if (data && index < data->TOTAL_LEVEL && data->MAIN_PLAYER.IsLevelUnlocked(index)) {
      unlocked.push_back(index + 1);
      // A negative star count is traced as 0.
      stars.push_back(std::max(data->MAIN_PLAYER.GetStar(index), 0));
      if (b && b->buThis) newest = b->buThis.get();
    }
  }
  // The focus ring starts there.
  if (newest) newest->focusFirst = true;
  // The stars line up with the open levels.
  world().trace().emit(
      "level.page",
      {{"page", _currentPage}, {"pages", iTotalPage}, {"unlocked", unlocked}, {"stars", stars}});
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
    // With 3 level pages and My levels there are 4 to show: next from 4 goes to 1, and back from 1
    // goes to 4.
    iCurrentPage = iCurrentPage + 1 > pagesShown() ? 1 : iCurrentPage + 1;
    InitButtonLevel(iCurrentPage);
  } else if (_button == buMap_Back.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    iCurrentPage = iCurrentPage == 1 ? pagesShown() : iCurrentPage - 1;
    InitButtonLevel(iCurrentPage);
  }
}

}  // namespace ui
