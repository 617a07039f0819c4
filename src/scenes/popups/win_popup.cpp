// The win popup: the level, three stars lit one by one, the score against the target and the
// gems won, with buttons to the menu, to play again and on to the level pages.

#include <string>

#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/win.hpp"

namespace scenes {

namespace {

/// The colour of the line that says the result is not saved yet.
constexpr engine::Color kWarning{0.80f, 0.16f, 0.10f, 1};

/// A dark star slot with its lit star above it, hidden until the popup lights it.
engine::Ref<engine::Image> starSlot(engine::Object& parent, int index, engine::Vec3 position,
                                    float size) {
  auto& slot = parent.child("slot" + std::to_string(index));
  slot.position = position;
  slot.size = {size, size};
  auto& off = slot.add<engine::Image>();
  off.picture = "1_Sprites/UI/star_off";
  off.catchesTaps = false;
  auto& lit = slot.child("imaStar" + std::to_string(index));
  lit.size = {size, size};
  auto& on = lit.add<engine::Image>();
  on.picture = "1_Sprites/UI/star_on";
  on.catchesTaps = false;
  lit.setActive(false);
  return &on;
}

}  // namespace

engine::ObjectPtr buildWinPopup() {
  auto root = kit::popupRoot("win");
  auto& box = kit::titledPanel(*root, "YOU WIN!", "panel", {600, 760});
  auto& win = root->add<ui::Win>();

  win.txtLevel = &kit::text(box, "txtLevel", "LEVEL 1", {0, -215, 0}, 44, kit::kGold, {480, 64});
  win.imaStar1 = starSlot(box, 1, {-150, -105, 0}, 120);
  win.imaStar2 = starSlot(box, 2, {0, -125, 0}, 150);
  win.imaStar3 = starSlot(box, 3, {150, -105, 0}, 120);

  win.txtTarget = &kit::text(box, "txtTarget", "TARGET: 0", {0, 0, 0}, 38, kit::kInk, {500, 56});
  win.txtTarget->outline = false;
  win.txtCurrentScore =
      &kit::text(box, "txtCurrentScore", "YOUR SCORE: 0", {0, 58, 0}, 38, kit::kInk, {500, 56});
  win.txtCurrentScore->outline = false;

  // The gem gift: "+12" beside a gem.
  auto& gift = box.child("gift");
  gift.position = {0, 135, 0};
  gift.size = {300, 80};
  auto& gem = gift.child("imaGem");
  gem.position = {-60, 0, 0};
  gem.size = {72, 72};
  auto& gemImage = gem.add<engine::Image>();
  gemImage.picture = "1_Sprites/UI/gem";
  gemImage.catchesTaps = false;
  win.txtGiftCoin = &kit::text(gift, "txtGiftCoin", "+0", {40, 0, 0}, 48, kit::kGold, {140, 70});
  win.txtGiftCoin->align = engine::Align::left;
  win.txtNotSaved =
      &kit::text(box, "txtNotSaved", "NOT SAVED YET", {0, 186, 0}, 28, kWarning, {480, 40});
  win.txtNotSaved->object().setActive(false);

  // The row keeps clear of the panel's inner border on both sides.
  win.buMenu = &kit::iconButton(box, "buMenu", kit::icon("home"), {-190, 265, 0});
  win.buReplay = &kit::iconButton(box, "buReplay", kit::icon("replay"), {-72, 265, 0});
  win.buContinue = &kit::button(box, "buContinue", "CONTINUE", {110, 265, 0},
                                kit::ButtonColor::green, {220, 96}, 32);
  win.buContinue->focusFirst = true;
  return root;
}

}  // namespace scenes
