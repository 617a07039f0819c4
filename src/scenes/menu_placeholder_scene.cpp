// A stand-in "Menu" scene until the real menu is built: the game's title and a note.

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "scenes/ui_kit.hpp"

namespace scenes {

namespace {

void buildMenuPlaceholder(engine::World& world) {
  auto canvas = kit::canvasRoot("Menu");
  auto& background = canvas->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map01";
  auto& logo = canvas->child("imaLogo");
  logo.position = {0, -300, 0};
  logo.size = {600, 300};
  logo.add<engine::Image>().picture = "1_Sprites/UI/logo";
  auto& box = kit::titledPanel(*canvas, "MENU", "panel", {560, 400}, {0, 200, 0});
  box.get<engine::Image>()->picture = kit::kPanelSmall;
  kit::text(box, "txtNote", "The menu is on its way.", {0, 30, 0}, 34, kit::kInk).outline = false;
  world.spawn(canvas);
}

}  // namespace

void registerMenuPlaceholder(engine::World& world) {
  world.registerScene("Menu", buildMenuPlaceholder);
}

}  // namespace scenes
