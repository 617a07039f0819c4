#pragma once
// MainCode_LevelSelection: the pages of level buttons, with a page counter, the total stars and
// paging that wraps around both ways.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class TheLevelButton;
class MyLevelsPage;

class MainCode_LevelSelection : public engine::Component {
 public:
  /// The live controller; the level buttons read the looks through it.
  static engine::Ref<MainCode_LevelSelection> Instance;

  engine::Ref<engine::Button> buBack, buMap_Next, buMap_Back;
  engine::Ref<engine::Text> txtCountPage, txtTotalStar;
  /// Parent of the level buttons; its children, in order, are the buttons of a page.
  engine::Ref<engine::Object> GROUP_LEVEL_BUTTON;
  std::vector<engine::Ref<TheLevelButton>> LIST_BUTTON_LEVEL;
  /// The page of My levels after the game's pages (none: the game's pages alone).
  engine::Ref<MyLevelsPage> objMyLevels;
  /// Looks of a level button: unlocked without a star, 1, 2 and 3 stars, locked.
  std::vector<std::string> LIST_SPRITE_BUTTON_LEVEL;
  int32_t iTotalButton = 20;
  int32_t iTotalPage = 1;
  int32_t iCurrentPage = 1;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  /// Shows page `_currentPage` (from 1).
  void InitButtonLevel(int32_t _currentPage);
  void SetButton(engine::Button* _button);

 private:
  /// The pages paged through: the game's, then My levels.
  int32_t pagesShown() const;
};

}  // namespace ui
