// The gift popup: four gifts in a row, each a blue button with a gift and its number; the gift
// that can be taken now wears a video badge (the first child of its button, as the gift popup
// expects). A close button in the corner and START below.

#include <string>

#include "engine/ui.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/video_reward.hpp"

namespace scenes {

engine::ObjectPtr buildRewardPopup() {
  auto root = kit::popupRoot(std::string(core::nameOf(core::POP_UP::reward)));
  engine::Vec2 size{660, 720};
  auto& panel = kit::titledPanel(*root, "FREE GIFTS", "panel", size);
  auto& hint = kit::text(panel, "txtHint", "Watch a video for each gift,\none after the other.",
                         {0, -150, 0}, 30, kit::kInk, {560, 90});
  hint.outline = false;
  hint.bold = false;

  auto& close = kit::iconButton(panel, "buClose", kit::icon("close"),
                                {size.x / 2 - 40, -size.y / 2 + 40, 0}, {96, 96});
  auto& reward = root->add<ui::VideoReward>();
  reward.buClose = &close;

  engine::Vec2 gift{120, 150};  // four in a row, clear of the panel's inner border
  for (int k = 1; k <= 4; ++k) {
    auto& o = panel.child("buWacthAds" + std::to_string(k));
    o.size = gift;
    o.position = {(static_cast<float>(k) - 2.5f) * 132.0f, 20, 0};
    o.add<engine::Image>().picture = kit::buttonPicture(kit::ButtonColor::blue);
    auto& button = o.add<engine::Button>();
    // The marker comes first among the children.
    auto& marker = o.child("imaMarker");
    marker.size = {58, 58};
    marker.position = {gift.x / 2 - 30, -gift.y / 2 + 24, 0};
    auto& badge = marker.add<engine::Image>();
    badge.picture = "1_Sprites/UI/icon_video";
    badge.catchesTaps = false;
    auto& icon = o.child("imaGift");
    icon.size = {88, 88};
    icon.position = {0, -18, 0};
    auto& gifts = icon.add<engine::Image>();
    gifts.picture = "1_Sprites/UI/icon_gift";
    gifts.catchesTaps = false;
    kit::text(o, "txtLabel", std::to_string(k), {0, 50, 0}, 34, kit::kWhite, {100, 44});
    reward.buWacthAds[k - 1] = &button;
  }

  auto& start = kit::button(panel, "buStart", "START", {0, size.y / 2 - 120, 0},
                            kit::ButtonColor::green, {320, 110}, 46);
  start.focusFirst = true;
  reward.buStart = &start;
  return root;
}

}  // namespace scenes
