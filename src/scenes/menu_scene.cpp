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

/// The question Escape asks on the menu: a small panel over a dimmed menu, staying the default
/// (and what Escape again answers).
void addQuitConfirm(engine::Object& root, ui::MainCode_Menu& menu) {
  auto& confirm = root.child("QuitConfirm");
  confirm.size = {720, 1280};
  confirm.add<engine::Image>().color = kit::kDimmer;  // nothing below is pressed meanwhile
  auto& box = kit::titledPanel(confirm, "QUIT", "panel", {520, 420});
  auto& question =
      kit::text(box, "txtQuestion", "Leave the game?", {0, -20, 0}, 38, kit::kInk, {440, 70});
  question.outline = false;
  menu.buQuit =
      &kit::button(box, "buQuit", "QUIT", {-115, 110, 0}, kit::ButtonColor::red, {190, 86}, 34);
  menu.buStay =
      &kit::button(box, "buStay", "PLAY ON", {115, 110, 0}, kit::ButtonColor::green, {190, 86}, 30);
  menu.buStay->focusFirst = true;
  menu.buStay->goesBack = true;
  menu.objQuitConfirm = &confirm;
  confirm.setActive(false);
}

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
  menu.buRecords = &kit::button(*root, "buRecords", "RECORDS", {-140, 326, 0},
                                kit::ButtonColor::blue, {260, 80}, 34);
  menu.buEditor = &kit::button(*root, "buEditor", "EDITOR", {140, 326, 0}, kit::ButtonColor::blue,
                               {260, 80}, 34);
  menu.buSetting = &kit::iconButton(*root, "buSetting", kit::icon("settings"), {-200, 430, 0});
  menu.buMoregame = &kit::iconButton(*root, "buMoregame", kit::icon("cart"), {0, 430, 0});
  menu.buLike = &kit::iconButton(*root, "buLike", kit::icon("like"), {200, 430, 0});

  addCoinBoard(*root, {200, -590, 0});
  addFreeGemButton(*root, {-220, -590, 0});  // as far from the edge as the board
  addIapManager(*root);
  addQuitConfirm(*root, menu);
  world.spawn(root);
}

}  // namespace scenes
