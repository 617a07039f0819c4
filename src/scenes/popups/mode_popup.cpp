// The mode popup: levels one by one, endless random levels, two players, or the day's challenge.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/mode.hpp"

namespace scenes {

engine::ObjectPtr buildModePopup() {
  auto root = kit::popupRoot("mode");
  auto& box = kit::titledPanel(*root, "GAME MODE", "panel", {600, 840});
  auto& mode = root->add<ui::Mode>();
  mode.buDiscovery = &kit::button(box, "buDiscovery", "DISCOVERY", {0, -170, 0},
                                  kit::ButtonColor::green, {400, 110});
  mode.buDiscovery->focusFirst = true;
  mode.buEndless =
      &kit::button(box, "buEndless", "ENDLESS", {0, -40, 0}, kit::ButtonColor::blue, {400, 110});
  mode.buPvp =
      &kit::button(box, "buPvp", "TWO PLAYERS", {0, 90, 0}, kit::ButtonColor::yellow, {400, 110});
  // The four buttons alike; the longest label shrinks to fit its button.
  mode.buDaily = &kit::button(box, "buDaily", "DAILY CHALLENGE", {0, 220, 0}, kit::ButtonColor::red,
                              {400, 110}, 32);
  // Inside the panel's inner border, which stands about 45 px in from each side.
  mode.txtDaily = &kit::text(box, "txtDaily", "", {0, 310, 0}, 24, kit::kInk, {480, 44});
  mode.txtDaily->outline = false;
  mode.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {255, -375, 0}, {96, 96});
  return root;
}

}  // namespace scenes
