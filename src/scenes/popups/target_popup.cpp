// The target board at the start of a level: the level, the target and the time, and a button
// that starts play.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/gameplay_score_board.hpp"

namespace scenes {

engine::ObjectPtr buildTargetPopup() {
  auto root = kit::popupRoot("target");
  auto& box = kit::panel(*root, "panel", {560, 530});
  box.get<engine::Image>()->picture = kit::kPanelSmall;
  auto& board = root->add<ui::Gameplay_ScoreBoard>();
  board.txtLevel = &kit::text(box, "txtLevel", "LEVEL 1", {0, -160, 0}, 56, kit::kInk, {480, 80});
  board.txtLevel->outline = false;
  // Two centred lines: "TARGET 1234" and " IN 60".
  board.txtContent =
      &kit::text(box, "txtContent", "TARGET 0\n IN 0", {0, -40, 0}, 50, kit::kGold, {480, 150});
  // The first star's score, the one that wins: a star mark and its number.
  auto& toWin = box.child("FirstStar");
  toWin.position = {0, 70, 0};
  toWin.size = {240, 56};
  kit::picture(toWin, "imaStar", "1_Sprites/UI/star_mark", {52, 52}, {-62, 0, 0});
  board.txtScoreToWin =
      &kit::text(toWin, "txtScoreToWin", "0", {38, 0, 0}, 44, kit::kGold, {140, 56});
  board.txtScoreToWin->align = engine::Align::left;
  // Inside the panel's inner border.
  board.buDone =
      &kit::button(box, "buDone", "START", {0, 162, 0}, kit::ButtonColor::green, {260, 90});
  return root;
}

}  // namespace scenes
