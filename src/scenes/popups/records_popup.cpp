// The Records popup: the totals, then a page of levels with their bests and WATCH BEST.

#include <fmt/format.h>

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/records_board.hpp"

namespace scenes {

// Builds the tree and hands the board component pointers to the widgets it has to fill. The texts
// for totals and rows start empty, while the page label starts at "1 / 1".
engine::ObjectPtr buildRecordsPopup() {
  auto root = kit::popupRoot("records");
  auto& box = kit::titledPanel(*root, "RECORDS", "panel", {660, 1040});
  auto& board = root->add<ui::RecordsBoard>();
  board.txtThrows = &kit::text(box, "txtThrows", "", {0, -350, 0}, 30, kit::kInk, {540, 50});
  board.txtCatches = &kit::text(box, "txtCatches", "", {0, -300, 0}, 26, kit::kInk, {540, 50});
  board.txtPlayed = &kit::text(box, "txtPlayed", "", {0, -250, 0}, 30, kit::kInk, {540, 50});
  for (auto* t : {board.txtThrows.get(), board.txtCatches.get(), board.txtPlayed.get()})
    t->outline = false;
  board.txtEmpty = &kit::text(box, "txtEmpty", "NO LEVEL PLAYED YET", {0, 0, 0}, 34, kit::kInk);
  board.txtEmpty->outline = false;
  // Object names count from 1 and ROWS from 0, so "row1" belongs to ROWS[0]. Rows are 100 px
  // apart: i = 0 sits at y = -160, i = 2 at 40.
  for (int i = 0; i < ui::RecordsBoard::kRows; ++i) {
    auto& row = box.child(fmt::format("row{}", i + 1));
    row.position = {0, -160.0f + 100.0f * static_cast<float>(i), 0};
    auto& slot = board.ROWS[static_cast<size_t>(i)];
    slot.objRow = &row;
    // Positions are box centres, so the two left-aligned texts start almost level: -170 - 100 =
    // -270 here and -100 - 165 = -265 for txtBest, which ends at 65, just before the button's left
    // edge at 70.
    slot.txtLevel = &kit::text(row, "txtLevel", "", {-170, -18, 0}, 30, kit::kGold, {200, 44});
    slot.txtBest = &kit::text(row, "txtBest", "", {-100, 20, 0}, 22, kit::kInk, {330, 40});
    slot.txtBest->outline = false;
    slot.txtLevel->align = slot.txtBest->align = engine::Align::left;
    slot.buWatch = &kit::button(row, "buWatch", "WATCH BEST", {170, 0, 0}, kit::ButtonColor::blue,
                                {200, 76}, 22);
  }
  board.buPrev = &kit::iconButton(box, "buPrev", kit::icon("prev"), {-170, 385, 0}, {96, 96});
  board.buNext = &kit::iconButton(box, "buNext", kit::icon("next"), {170, 385, 0}, {96, 96});
  board.txtPage = &kit::text(box, "txtPage", "1 / 1", {0, 385, 0}, 34, kit::kInk, {200, 60});
  board.txtPage->outline = false;
  board.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {285, -475, 0}, {96, 96});
  return root;
}

}  // namespace scenes
