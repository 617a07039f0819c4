// The gem store popup: a tall panel with one row per gem pack (its picture, name, what it gives
// and a buy button showing the price) and a close button. Rows are named "pack_1" … "pack_4" by
// position, so a script can press iap/pack_2/buBuy.

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/popup_builders.hpp"
#include "scenes/ui_kit.hpp"
#include "ui/iap_shop.hpp"

namespace scenes {

namespace {

constexpr int kRows = 4;
constexpr float kRowStep = 190;

/// The packs the store offers: the player data manager's, or the same data file before it runs.
std::vector<player::IapData> offeredPacks() {
  if (auto* data = player::ThePlayerDataManager::Instance.get()) return data->LIST_IAP_CONFIG;
  if (auto* world = engine::World::tryCurrent()) return player::loadIapPacks(world->resources());
  return {};
}

void addRow(engine::Object& panel, ui::IapShop& shop, const player::IapData& pack, int index) {
  auto& row = panel.child(fmt::format("pack_{}", index + 1));
  row.size = {516, 170};  // inside the panel's inner border
  row.position = {0, -255.0f + kRowStep * index, 0};
  auto& band = row.add<engine::Image>();
  band.color = {0.42f, 0.25f, 0.10f, 0.22f};
  band.catchesTaps = false;

  auto& picture = row.child("imaPack");
  picture.size = {110, 110};
  picture.position = {-196, 0, 0};
  auto& image = picture.add<engine::Image>();
  image.picture = fmt::format("1_Sprites/UI/gem_pack_{}", index + 1);
  image.catchesTaps = false;

  ui::IapShop::UnitTrack track;
  track.DATA = pack;
  auto& name =
      kit::text(row, "txtPackName", pack.strPackName, {-18, -36, 0}, 34, kit::kInk, {204, 56});
  name.outline = false;
  name.align = engine::Align::left;
  auto& content = kit::text(row, "txtContent", "", {-14, 30, 0}, 28, kit::kInk, {212, 50});
  content.outline = false;
  content.align = engine::Align::left;
  auto& buy = kit::button(row, "buBuy", "", {172, 0, 0}, kit::ButtonColor::green, {152, 82}, 30);
  track.txtPackName = &name;
  track.txtContent = &content;
  track.txtPrice = kit::labelOf(buy);
  track.buBuy = &buy;
  shop.LIST_IAP_TRACK.push_back(std::move(track));
}

}  // namespace

engine::ObjectPtr buildIapPopup() {
  auto root = kit::popupRoot("iap");
  auto& box = kit::titledPanel(*root, "GEM STORE", "panel", {620, 1000});
  auto& shop = root->add<ui::IapShop>();
  auto packs = offeredPacks();
  if (packs.size() > static_cast<size_t>(kRows))
    engine::log::warn(
        fmt::format("gem store: {} packs, the store shows the first {}", packs.size(), kRows));
  for (size_t i = 0; i < packs.size() && i < static_cast<size_t>(kRows); ++i)
    addRow(box, shop, packs[i], static_cast<int>(i));
  shop.buBack = &kit::iconButton(box, "buBack", kit::icon("close"), {255, -455, 0}, {96, 96});
  return root;
}

}  // namespace scenes
