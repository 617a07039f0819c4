// The rating request: a question and two answers, three steps.

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/rate.hpp"

namespace scenes {

// The question's text is kept on Rate, so its wording can change after building without rebuilding
// the popup.
engine::ObjectPtr buildRatePopup() {
  auto root = kit::popupRoot("rate");
  auto& box = kit::titledPanel(*root, "RATE US", "panel", {600, 560});
  auto& rate = root->add<ui::Rate>();
  auto& question =
      kit::text(box, "txtContent", "Enjoying this game?", {0, -20, 0}, 42, kit::kInk, {500, 160});
  question.outline = false;
  rate.txtContent = &question;
  // Two 220-wide buttons centred at -118 and 118 leave 16 between them; the longer label takes
  // size 28 instead of 34.
  rate.buYes =
      &kit::button(box, "buYes", "YES", {-118, 150, 0}, kit::ButtonColor::green, {220, 96}, 34);
  rate.buNot =
      &kit::button(box, "buNot", "NO REALLY", {118, 150, 0}, kit::ButtonColor::red, {220, 96}, 28);
  return root;
}

}  // namespace scenes
