// The game-over popup: try the level again, or go back to the level pages.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/gameover.hpp"

namespace scenes {

engine::ObjectPtr buildGameoverPopup() {
  auto root = kit::popupRoot("gameover");
  auto& box = kit::titledPanel(*root, "GAME OVER", "panel", {600, 680});
  auto& gameover = root->add<ui::Gameover>();
  auto& mark = box.child("imaMark");
  mark.position = {0, -110, 0};
  mark.size = {110, 110};
  auto& star = mark.add<engine::Image>();
  star.picture = "1_Sprites/UI/star_off";
  star.catchesTaps = false;
  kit::text(box, "txtMessage", "TARGET NOT REACHED", {0, -15, 0}, 34, kit::kInk, {500, 60})
      .outline = false;
  // How the level ended: the score, and how far it fell short of the first star.
  gameover.txtCurrentScore =
      &kit::text(box, "txtCurrentScore", "YOUR SCORE: 0", {0, 45, 0}, 36, kit::kGold, {500, 56});
  gameover.txtMissing = &kit::text(box, "txtMissing", "", {0, 100, 0}, 30, kit::kInk, {520, 50});
  gameover.txtMissing->outline = false;
  gameover.buReplay =
      &kit::button(box, "buReplay", "REPLAY", {-125, 215, 0}, kit::ButtonColor::green, {225, 100});
  gameover.buContinue =
      &kit::button(box, "buContinue", "LEVELS", {125, 215, 0}, kit::ButtonColor::blue, {225, 100});
  return root;
}

}  // namespace scenes
