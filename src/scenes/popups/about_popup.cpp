// The about popup: the logo, the contact address and a button to the store page.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/about.hpp"

namespace scenes {

engine::ObjectPtr buildAboutPopup() {
  auto root = kit::popupRoot("about");
  // The same panel as the settings popup it opens from, so the one covers the other exactly.
  auto& box = kit::titledPanel(*root, "ABOUT", "panel", {600, 760});
  auto& about = root->add<ui::About>();
  auto& logo = box.child("imaLogo");
  logo.size = {440, 220};
  logo.position = {0, -70, 0};
  about.imaLogo = &logo.add<engine::Image>();
  auto& email = kit::text(box, "txtEmail", "EMAIL: ", {0, 90, 0}, 28, kit::kInk, {520, 60});
  email.outline = false;
  about.txtEmail = &email;
  about.buLikeUs =
      &kit::button(box, "buLikeUs", "RATE US", {0, 205, 0}, kit::ButtonColor::green, {320, 100});
  about.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {255, -335, 0}, {96, 96});
  return root;
}

}  // namespace scenes
