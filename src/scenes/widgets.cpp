#include "scenes/widgets.hpp"

#include "engine/ui.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/board.hpp"
#include "ui/watch_ad_for_free_gem.hpp"

namespace scenes {

ui::Board& addCoinBoard(engine::Object& parent, engine::Vec3 position) {
  auto& o = parent.child("Board");
  o.size = kCoinBoardSize;
  o.position = position;
  o.add<engine::Image>().picture = "1_Sprites/UI/board";
  o.add<engine::Button>();
  // The count comes first among the texts: the board shows its number in the first text it finds.
  auto& value = kit::text(o, "txtValue", "0", {20, -2, 0}, 40, kit::kGold, {150, 64});
  value.align = engine::Align::center;
  kit::picture(o, "imaGem", "1_Sprites/UI/gem", {64, 64}, {-kCoinBoardSize.x / 2 + 38, 0, 0});
  // A plus on the right end says that pressing the board gets more gems.
  kit::text(o, "txtMore", "+", {kCoinBoardSize.x / 2 - 24, -3, 0}, 44, kit::kWhite, {36, 64});
  return o.add<ui::Board>();
}

ui::WatchAdForFreeGem& addFreeGemButton(engine::Object& parent, engine::Vec3 position) {
  engine::Vec2 size{220, 90};
  auto& o = parent.child("buWatchAds");
  o.size = size;
  o.position = position;
  o.add<engine::Image>().picture = kit::buttonPicture(kit::ButtonColor::yellow);
  auto& button = o.add<engine::Button>();
  kit::picture(o, "imaVideo", "1_Sprites/UI/icon_video", {62, 62}, {-size.x / 2 + 42, -4, 0});
  // The label sits between the video icon and the gem, with room on both sides.
  kit::text(o, "txtLabel", "FREE", {10, -6, 0}, 30, kit::kWhite, {100, 60});
  kit::picture(o, "imaGem", "1_Sprites/UI/gem", {42, 42}, {size.x / 2 - 28, -6, 0});
  auto& free = o.add<ui::WatchAdForFreeGem>();
  free.buWatchAds = &button;
  return free;
}

}  // namespace scenes
