// The menu scene: the logo, Play, the gem store, settings and the two store-page links, with the
// gem board and the free-gem button.

#include "engine/world.hpp"
#include "scenes/services_overlays.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/widgets.hpp"
#include "ui/main_code_menu.hpp"

namespace scenes {
namespace {

using engine::Vec3;

}  // namespace

void buildMenu(engine::World& world) {
  auto root = kit::canvasRoot("MenuCanvas");
  auto& background = root->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map01";
  auto& sunburst = root->child("imaSunburst");
  sunburst.size = {720, 520};
  sunburst.position = {0, -380, 0};
  auto& glow = sunburst.add<engine::Image>();
  glow.picture = "1_Sprites/UI/menu_title_bg";
  glow.catchesTaps = false;
  auto& logo = root->child("imaLogo");
  logo.size = {600, 300};
  logo.position = {0, -360, 0};
  logo.add<engine::Image>().picture = "1_Sprites/UI/logo";

  auto& menu = root->add<ui::MainCode_Menu>();
  menu.buPlay =
      &kit::button(*root, "buPlay", "PLAY", {0, 60, 0}, kit::ButtonColor::green, {380, 136}, 60);
  menu.buPlay->focusFirst = true;
  menu.buShop = &kit::button(*root, "buShop", "GEM STORE", {0, 220, 0}, kit::ButtonColor::yellow,
                             {340, 112}, 40);
  menu.buRecords = &kit::button(*root, "buRecords", "RECORDS", {0, 325, 0}, kit::ButtonColor::blue,
                                {300, 84}, 34);
  menu.buSetting = &kit::iconButton(*root, "buSetting", kit::icon("settings"), {-200, 430, 0});
  menu.buMoregame = &kit::iconButton(*root, "buMoregame", kit::icon("cart"), {0, 430, 0});
  menu.buLike = &kit::iconButton(*root, "buLike", kit::icon("like"), {200, 430, 0});

  addCoinBoard(*root, {200, -590, 0});
  addFreeGemButton(*root, {-220, -590, 0});  // as far from the edge as the board
  addIapManager(*root);
  world.spawn(root);
}

}  // namespace scenes
