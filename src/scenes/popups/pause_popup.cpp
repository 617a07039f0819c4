// The pause popup: resume, replay the level, or leave for the menu.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/pause.hpp"

namespace scenes {

engine::ObjectPtr buildPausePopup() {
  auto root = kit::popupRoot("pause");
  auto& box = kit::titledPanel(*root, "PAUSED", "panel", {600, 620});
  auto& pause = root->add<ui::Pause>();
  pause.buResume =
      &kit::button(box, "buResume", "RESUME", {0, -60, 0}, kit::ButtonColor::green, {400, 110});
  pause.buReplay =
      &kit::button(box, "buReplay", "REPLAY", {0, 70, 0}, kit::ButtonColor::blue, {400, 110});
  pause.buMenu =
      &kit::button(box, "buMenu", "MENU", {0, 200, 0}, kit::ButtonColor::yellow, {400, 110});
  return root;
}

}  // namespace scenes
