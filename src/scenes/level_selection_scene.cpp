// The level-selection scene: pages of 20 level buttons with their stars and locks, the page
// counter, the total stars, the gem board and the free-gem button.

#include <fmt/format.h>

#include "engine/world.hpp"
#include "scenes/services_overlays.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/widgets.hpp"
#include "ui/main_code_level_selection.hpp"
#include "ui/the_level_button.hpp"

namespace scenes {
namespace {

constexpr int kColumns = 4, kRows = 5;
constexpr float kColumnStep = 160, kRowStep = 172;

void addLevelButton(engine::Object& group, int slot) {
  int col = slot % kColumns, row = slot / kColumns;
  auto& o = group.child(fmt::format("level_{}", slot + 1));
  o.position = {(col - (kColumns - 1) / 2.0f) * kColumnStep, (row - (kRows - 1) / 2.0f) * kRowStep,
                0};
  o.size = {140, 150};
  o.add<engine::Image>().picture = "1_Sprites/UI/level_locked";
  auto& b = o.add<engine::Button>();
  auto& number = kit::text(o, "txtLevel", "", {0, -14, 0}, 44, kit::kWhite, {120, 70});
  // A locked level's number, small under its padlock, so a player can count how far is left.
  auto& lockedNumber =
      kit::text(o, "txtLockedLevel", "", {0, 38, 0}, 22, {0.92f, 0.92f, 0.92f, 1}, {100, 32});
  auto& level = o.add<ui::TheLevelButton>();
  level.buThis = &b;
  level.txtLevel = &number;
  level.txtLockedLevel = &lockedNumber;
}

}  // namespace

void buildLevelSelection(engine::World& world) {
  auto root = kit::canvasRoot("LevelSelectionCanvas");
  auto& background = root->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map02";

  auto& selection = root->add<ui::MainCode_LevelSelection>();
  selection.LIST_SPRITE_BUTTON_LEVEL = {"1_Sprites/UI/level_star0", "1_Sprites/UI/level_star1",
                                        "1_Sprites/UI/level_star2", "1_Sprites/UI/level_star3",
                                        "1_Sprites/UI/level_locked"};
  selection.buBack = &kit::iconButton(*root, "buBack", kit::icon("back"), {-290, -570, 0});

  auto& stars = root->child("totalStars");
  stars.position = {-210, -462, 0};
  auto& starIcon = stars.child("imaStar");
  starIcon.size = {64, 64};
  starIcon.position = {-50, 0, 0};
  starIcon.add<engine::Image>().picture = "1_Sprites/UI/star_on";
  auto& total = kit::text(stars, "txtTotalStar", "0", {30, 0, 0}, 44, kit::kWhite, {100, 64});
  total.align = engine::Align::left;
  selection.txtTotalStar = &total;

  auto& group = root->child("GROUP_LEVEL_BUTTON");
  group.position = {0, 40, 0};
  for (int i = 0; i < kColumns * kRows; ++i) addLevelButton(group, i);
  selection.GROUP_LEVEL_BUTTON = &group;
  selection.iTotalButton = kColumns * kRows;

  selection.buMap_Back = &kit::iconButton(*root, "buMap_Back", kit::icon("prev"), {-200, 540, 0});
  selection.buMap_Next = &kit::iconButton(*root, "buMap_Next", kit::icon("next"), {200, 540, 0});
  selection.txtCountPage =
      &kit::text(*root, "txtCountPage", "1/1", {0, 540, 0}, 48, kit::kWhite, {200, 80});

  addCoinBoard(*root, {200, -570, 0});
  addFreeGemButton(*root, {220, -462, 0});
  addIapManager(*root);
  world.spawn(root);
}

}  // namespace scenes
