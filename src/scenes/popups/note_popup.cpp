// The note popup: the small panel with the note's message, a close button (back) in the corner
// and OK below the message.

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
  auto& content = kit::text(panel, "txtContent", "", {0, -25, 0}, 36, kit::kInk, {440, 150});
  content.outline = false;
  // Back is the corner close button, as on the other popups, so OK stays centred when a reward
  // note hides it.
  auto& back = kit::iconButton(panel, "buBack", kit::icon("close"),
                               {size.x / 2 - 40, -size.y / 2 + 40, 0}, {96, 96});
  auto& done = kit::button(panel, "buDone", "OK", {0, 115, 0}, kit::ButtonColor::green, {260, 96});
  auto& note = root->add<ui::Note>();
  note.buBack = &back;
  note.buDone = &done;
  note.txtContent = &content;
  note.txtDone = kit::labelOf(done);
  return root;
}

}  // namespace scenes
