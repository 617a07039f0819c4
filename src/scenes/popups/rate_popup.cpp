// The rating request: a question and two answers, three steps.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/rate.hpp"

namespace scenes {

engine::ObjectPtr buildRatePopup() {
  auto root = kit::popupRoot("rate");
  auto& box = kit::titledPanel(*root, "RATE TARNWICK", "panel", {600, 560});
  auto& rate = root->add<ui::Rate>();
  auto& question =
      kit::text(box, "txtContent", "Enjoying this game?", {0, -20, 0}, 42, kit::kInk, {500, 160});
  question.outline = false;
  rate.txtContent = &question;
  rate.buYes =
      &kit::button(box, "buYes", "YES", {-130, 150, 0}, kit::ButtonColor::green, {240, 100}, 34);
  rate.buNot =
      &kit::button(box, "buNot", "NO REALLY", {130, 150, 0}, kit::ButtonColor::red, {240, 100}, 30);
  return root;
}

}  // namespace scenes
