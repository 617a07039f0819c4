// The note popup: the small panel with the note's message, BACK on the left and OK on the right.
// A reward note hides BACK, so OK stands alone.

#include "engine/ui.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/note.hpp"

namespace scenes {

engine::ObjectPtr buildNotePopup() {
  auto root = kit::popupRoot(std::string(core::nameOf(core::POP_UP::note)));
  engine::Vec2 size{600, 500};
  auto& panel = kit::titledPanel(*root, "NOTICE", "panel", size);
  panel.get<engine::Image>()->picture = kit::kPanelSmall;
  auto& content = kit::text(panel, "txtContent", "", {0, -25, 0}, 36, kit::kInk, {500, 150});
  content.outline = false;
  auto& back =
      kit::button(panel, "buBack", "BACK", {-135, 115, 0}, kit::ButtonColor::red, {230, 90});
  auto& done =
      kit::button(panel, "buDone", "OK", {135, 115, 0}, kit::ButtonColor::green, {230, 90});
  auto& note = root->add<ui::Note>();
  note.buBack = &back;
  note.buDone = &done;
  note.txtContent = &content;
  return root;
}

}  // namespace scenes
