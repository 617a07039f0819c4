#pragma once
// TheLevelButton: one button of a level page, showing the level's number and its stars or lock.

#include <cstdint>

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class TheLevelButton : public engine::Component {
 public:
  /// The level this button stands for, from 0.
  int32_t iIndexOfLevel = 0;
  engine::Ref<engine::Text> txtLevel;
  /// The number of a locked level, small under its lock (txtLevel stays empty there).
  engine::Ref<engine::Text> txtLockedLevel;
  engine::Ref<engine::Button> buThis;

  void onCreate() override;
  /// Sets the button up for the level of index `_index` (a button past the last level turns
  /// transparent, blank and stops taking taps).
  void Init(int32_t _index);
  /// The click: opens the shop for an unlocked level; a locked one only sounds "back".
  void ButtonThis();
};

}  // namespace ui
