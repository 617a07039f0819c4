// The support-item shop popup: a tall panel with the coin board, one row per item of the shop
// data (icon, name, what it does, count/cap, price, buy button), a close button and READY.
// Rows are named after their item ("bomb", "clock", …) so a script can press shop/bomb/buBuy.

#include <map>
#include <string>

#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "player/support_items.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "scenes/widgets.hpp"
#include "ui/module_track_shop.hpp"
#include "ui/shop.hpp"

namespace scenes {

namespace {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;

struct ItemLook {
  const char* title;
  const char* line;
};

ItemLook lookOf(ITEMS_SUPPORT item) {
  switch (item) {
    case ITEMS_SUPPORT::bomb:
      return {"BOMB", "Blasts what you hold"};
    case ITEMS_SUPPORT::clock:
      return {"CLOCK", "15 more seconds"};
    case ITEMS_SUPPORT::gold:
      return {"GOLD", "Gold is worth more"};
    case ITEMS_SUPPORT::diamond:
      return {"DIAMOND", "Stones pay more"};
    case ITEMS_SUPPORT::zipper:
      return {"ZIPPER", "A faster hook"};
    case ITEMS_SUPPORT::book:
      return {"BOOK", "The miner's almanac"};
    case ITEMS_SUPPORT::lucky:
      return {"LUCKY", "Richer money bags"};
  }
  return {"", ""};
}

constexpr float kRowWidth = 560;
constexpr float kRowHeight = 98;
constexpr float kRowStep = 106;

void addRow(engine::Object& panel, const player::SupportItem& data, float y) {
  std::string name(core::nameOf(data.eItem));
  auto& row = panel.child(name);
  row.size = {kRowWidth, kRowHeight};
  row.position = {0, y, 0};
  auto& band = row.add<engine::Image>();
  band.color = {0.42f, 0.25f, 0.10f, 0.22f};  // a soft darker band on the panel's cream
  band.catchesTaps = false;

  // Left to right: the icon, name and what it does, count over price, the buy button.
  float left = -kRowWidth / 2;
  kit::picture(row, "imaIcon", "1_Sprites/Support/" + name, {84, 84}, {left + 50, 0, 0});
  ItemLook look = lookOf(data.eItem);
  auto& title =
      kit::text(row, "txtName", look.title, {left + 200, -20, 0}, 30, kit::kInk, {210, 40});
  title.align = engine::Align::left;
  title.outline = false;
  auto& line = kit::text(row, "txtLine", look.line, {left + 200, 18, 0}, 19, kit::kInk, {210, 30});
  line.align = engine::Align::left;
  line.outline = false;
  line.bold = false;

  auto& number = kit::text(row, "txtNumber", "", {left + 358, -20, 0}, 28, kit::kInk, {90, 40});
  number.outline = false;
  kit::picture(row, "imaGem", "1_Sprites/UI/gem", {38, 38}, {left + 330, 20, 0});
  auto& price = kit::text(row, "txtPrice", "", {left + 382, 18, 0}, 28, kit::kGold, {60, 40});
  price.align = engine::Align::left;

  auto& buy = kit::button(row, "buBuy", "BUY", {kRowWidth / 2 - 70, 0, 0}, kit::ButtonColor::green,
                          {128, 70}, 30);

  auto& track = row.add<ui::Module_TrackShop>();
  track.eItem = data.eItem;
  track._Price = data._Price;
  track.iMaxNumberOfItem = data.iMaxNumberOfItem;
  track.txtPrice = &price;
  track.txtNumber = &number;
  track.buBuy = &buy;
  buy.onClick([&track] { track.Function_Buy(); });
}

}  // namespace

engine::ObjectPtr buildShopPopup() {
  auto root = kit::popupRoot(std::string(core::nameOf(core::POP_UP::shop)));
  // Built with the managers, before the player data manager has read the same table.
  auto rows = engine::World::tryCurrent()
                  ? player::loadSupportItems(engine::World::current().resources())
                  : player::defaultSupportItems();
  engine::Vec2 size{660, 1180};
  auto& panel = kit::titledPanel(*root, "SHOP", "panel", size);

  auto& close = kit::iconButton(panel, "buBack", kit::icon("close"),
                                {size.x / 2 - 40, -size.y / 2 + 40, 0}, {96, 96});
  addCoinBoard(panel, {0, -size.y / 2 + 205, 0});

  float first = -size.y / 2 + 302;
  for (size_t i = 0; i < rows.size(); ++i)
    addRow(panel, rows[i], first + kRowStep * static_cast<float>(i));

  auto& ready = kit::button(panel, "buReady", "READY", {0, size.y / 2 - 110, 0},
                            kit::ButtonColor::green, {320, 110}, 46);
  ready.focusFirst = true;

  auto& shop = root->add<ui::Shop>();
  shop.buBack = &close;
  shop.buReady = &ready;
  return root;
}

}  // namespace scenes
