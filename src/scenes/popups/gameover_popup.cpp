// The game-over popup: try the level again, or go back to the level pages.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/gameover.hpp"

namespace scenes {

// The Gameover component sits on the root while its buttons sit inside the panel, so it reaches
// them through the pointers stored here. Star and message are fixed decoration that it keeps no
// pointer to.
engine::ObjectPtr buildGameoverPopup() {
  auto root = kit::popupRoot("gameover");
  auto& box = kit::titledPanel(*root, "GAME OVER", "panel", {600, 600});
  auto& gameover = root->add<ui::Gameover>();
  auto& mark = box.child("imaMark");
  mark.position = {0, -60, 0};
  mark.size = {130, 130};
  auto& star = mark.add<engine::Image>();
  star.picture = "1_Sprites/UI/star_off";
  star.catchesTaps = false;
  kit::text(box, "txtMessage", "TARGET NOT REACHED", {0, 50, 0}, 34, kit::kInk, {500, 60}).outline =
      false;
  // Positions are centres: at 225 wide, x of -125 and 125 leave a gap of 25 around the panel's
  // middle.
  gameover.buReplay =
      &kit::button(box, "buReplay", "REPLAY", {-125, 185, 0}, kit::ButtonColor::green, {225, 100});
  gameover.buContinue =
      &kit::button(box, "buContinue", "LEVELS", {125, 185, 0}, kit::ButtonColor::blue, {225, 100});
  return root;
}

}  // namespace scenes
