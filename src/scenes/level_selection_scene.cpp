// The level-selection scene: pages of 20 level buttons with their stars and locks, the page
// counter, the total stars, the gem board and the free-gem button.

#include <fmt/format.h>

#include "engine/world.hpp"
#include "scenes/services_overlays.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/widgets.hpp"
#include "ui/main_code_level_selection.hpp"
#include "ui/my_levels_page.hpp"
#include "ui/the_level_button.hpp"

namespace scenes {
namespace {

// Steps run from centre to centre, so the 140 by 150 buttons leave gaps of 20 across and 22 down.
// Both the level grid and My levels take their layout from these four values.
constexpr int kColumns = 4, kRows = 5;
constexpr float kColumnStep = 160, kRowStep = 172;

// Slots count from 0 along each row, names from 1. Subtracting half the last column and row index
// centres the grid on its parent: slot 6 is column 2, row 1, so "level_7" sits at x = (2 - 1.5) *
// 160 = 80 and y = (1 - 2) * 172 = -172.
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

/// The page of My levels: a slot like a level button for each level made, with its best score
/// under its number, and NEW and EDIT below the slots.
void addMyLevels(engine::Object& root, ui::MainCode_LevelSelection& selection) {
  auto& page = root.child("MyLevels");
  // The same offset as GROUP_LEVEL_BUTTON, so the slots fall exactly where the level buttons
  // stand. The title's y of 500 below becomes 540 on the canvas, level with the page counter and
  // the arrows.
  page.position = {0, 40, 0};
  auto& mine = page.add<ui::MyLevelsPage>();
  // Takes the four star pictures and leaves out the fifth, the padlock. LIST_SPRITE_BUTTON_LEVEL
  // must already hold at least four entries here, or the range runs past its end.
  mine.LIST_SPRITE = {selection.LIST_SPRITE_BUTTON_LEVEL.begin(),
                      selection.LIST_SPRITE_BUTTON_LEVEL.begin() + 4};
  // One row fewer than the level grid, so 16 slots; the rows still centre on all five, which
  // leaves the fifth row's place free for the buttons.
  for (int slot = 0; slot < kColumns * (kRows - 1); ++slot) {
    int col = slot % kColumns, row = slot / kColumns;
    auto& o = page.child(fmt::format("my_level_{}", slot + 1));
    o.position = {(col - (kColumns - 1) / 2.0f) * kColumnStep,
                  (row - (kRows - 1) / 2.0f) * kRowStep, 0};
    o.size = {140, 150};
    o.add<engine::Image>().picture = mine.LIST_SPRITE[0];
    auto& button = o.add<engine::Button>();
    auto& number = kit::text(o, "txtLevel", "", {0, -14, 0}, 44, kit::kWhite, {120, 70});
    auto& best = kit::text(o, "txtBest", "", {0, 88, 0}, 24, kit::kGold, {150, 30});
    mine.LIST_SLOT.push_back({&button, &number, &best});
  }
  // The y of the missing fifth row: 2 * 172 = 344. The buttons sit 20 below it at 364, and the
  // hint 50 above it at 294, just under the last slots' best scores at 172 + 88 = 260.
  const float lastRow = (kRows - 1) / 2.0f * kRowStep;
  // Where the game's pages show their counter, between the arrows.
  kit::text(page, "txtTitle", "MY LEVELS", {0, 500, 0}, 42, kit::kGold, {280, 60});
  mine.txtHint = &kit::text(page, "txtHint", "", {0, lastRow - 50, 0}, 28, kit::kWhite, {640, 40});
  mine.buNew = &kit::button(page, "buNew", "NEW", {-110, lastRow + 20, 0}, kit::ButtonColor::green,
                            {200, 84}, 36);
  mine.buEdit = &kit::button(page, "buEdit", "EDIT", {110, lastRow + 20, 0}, kit::ButtonColor::blue,
                             {200, 84}, 36);
  // The page shares its place with the level buttons, so it starts hidden and is handed to the
  // selection, which needs the pointer to reach it.
  page.setActive(false);
  selection.objMyLevels = &mine;
}

}  // namespace

void buildLevelSelection(engine::World& world) {
  auto root = kit::canvasRoot("LevelSelectionCanvas");
  auto& background = root->child("imaBackground");
  background.size = {720, 1280};
  background.add<engine::Image>().picture = "2_Background/Map02";

  auto& selection = root->add<ui::MainCode_LevelSelection>();
  // Order matters: the index is the number of stars from 0 to 3, with the padlock last, and
  // addMyLevels copies the first four. Fill this before calling it.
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
  // Left-aligned so the total grows away from the star: the text box starts at 30 - 50 = -20,
  // right by the star's edge at -50 + 32 = -18.
  total.align = engine::Align::left;
  selection.txtTotalStar = &total;

  auto& group = root->child("GROUP_LEVEL_BUTTON");
  group.position = {0, 40, 0};
  for (int i = 0; i < kColumns * kRows; ++i) addLevelButton(group, i);
  selection.GROUP_LEVEL_BUTTON = &group;
  // Must equal the number of buttons the loop above makes, so both use the same product.
  selection.iTotalButton = kColumns * kRows;

  addMyLevels(*root, selection);

  selection.buMap_Back = &kit::iconButton(*root, "buMap_Back", kit::icon("prev"), {-200, 540, 0});
  selection.buMap_Next = &kit::iconButton(*root, "buMap_Next", kit::icon("next"), {200, 540, 0});
  selection.txtCountPage =
      &kit::text(*root, "txtCountPage", "1/1", {0, 540, 0}, 48, kit::kWhite, {200, 80});

  addCoinBoard(*root, {200, -570, 0});
  addFreeGemButton(*root, {220, -462, 0});
  addIapManager(*root);
  // Spawned last, once every pointer the selection holds has been set, so nothing goes live half
  // wired.
  world.spawn(root);
}

}  // namespace scenes
