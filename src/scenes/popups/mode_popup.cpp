// The mode popup: levels one by one, endless random levels, or two players.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/mode.hpp"

namespace scenes {

// Positions count from the panel's centre with y growing downwards. The three choices are 110 high
// and 130 apart (-70, 60, 190), which leaves 20 between them.
engine::ObjectPtr buildModePopup() {
  auto root = kit::popupRoot("mode");
  auto& box = kit::titledPanel(*root, "GAME MODE", "panel", {600, 640});
  auto& mode = root->add<ui::Mode>();
  mode.buDiscovery = &kit::button(box, "buDiscovery", "DISCOVERY", {0, -70, 0},
                                  kit::ButtonColor::green, {400, 110});
  mode.buEndless =
      &kit::button(box, "buEndless", "ENDLESS", {0, 60, 0}, kit::ButtonColor::blue, {400, 110});
  mode.buPvp =
      &kit::button(box, "buPvp", "TWO PLAYERS", {0, 190, 0}, kit::ButtonColor::yellow, {400, 110});
  // Centred 45 in from the right and top edges: 600/2 - 45 = 255 and -640/2 + 45 = -275, so
  // resizing the panel means moving it.
  mode.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {255, -275, 0}, {96, 96});
  return root;
}

}  // namespace scenes
