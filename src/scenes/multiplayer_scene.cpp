// The two-player scene: a plain note that two-player play is coming, and the way back.

#include "engine/world.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/main_code_multiplayer.hpp"

namespace scenes {
namespace {

void buildMultiplayer(engine::World& world) {
  auto root = kit::canvasRoot("MultiplayerCanvas");
  auto& background = root->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map03";
  auto& box = kit::titledPanel(*root, "TWO PLAYERS", "panel", {600, 560});
  kit::text(box, "txtComing",
            "Two-player play is coming soon. Until then, beat the levels on your own!", {0, 10, 0},
            38, kit::kInk, {500, 220})
      .outline = false;
  auto& controller = root->add<ui::MainCode_Multiplayer>();
  controller.buBack = &kit::button(box, "buBack", "BACK", {0, 190, 0}, kit::ButtonColor::red);
  world.spawn(root);
}

}  // namespace

void registerMultiplayer(engine::World& world) {
  world.registerScene("Gameplay_Multiplayer", buildMultiplayer);
}

}  // namespace scenes
