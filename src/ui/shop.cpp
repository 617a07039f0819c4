/*
 * Builds the shop's rows from a data file, with built-in defaults behind it, and serves the
 * popup's two buttons. Loading goes row by row: the item name decides whether a row is kept, while
 * price and cap only replace that item's defaults. An unusable file or an empty result gives the
 * whole default list, so callers get at least one row.
 */
#include "ui/shop.hpp"

#include <fmt/format.h>
#include <set>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/data_file.hpp"
#include "engine/prefs.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;

}  // namespace

// The order must match the enumeration, because loadShopRows finds an item's defaults by using its
// value as the index. Each entry is item, price, cap.
std::vector<ShopRowData> defaultShopRows() {
  // Bombs and clocks are kept until used, so a stock of them is worth having; the five
  // one-level items only matter while their counter is above 0, so one of each is the cap.
  return {
      {ITEMS_SUPPORT::bomb, 15, 9},    {ITEMS_SUPPORT::clock, 10, 9},  {ITEMS_SUPPORT::gold, 25, 1},
      {ITEMS_SUPPORT::diamond, 30, 1}, {ITEMS_SUPPORT::zipper, 20, 1}, {ITEMS_SUPPORT::book, 5, 1},
      {ITEMS_SUPPORT::lucky, 15, 1},
  };
}

std::vector<ShopRowData> loadShopRows(const engine::Resources& resources) {
  const auto defaults = defaultShopRows();
  const std::string instead = "the shop sells its default rows";
  auto doc = engine::DataReader::open(resources, "shop", {.error = false, .instead = instead});
  if (!doc) return defaults;
  auto list = doc->entries("rows", "the row is left out");
  if (!list) return defaults;
  std::vector<ShopRowData> rows;
  std::set<ITEMS_SUPPORT> seen;
  for (const engine::DataReader& r : *list) {
    if (!r.isObject()) continue;
    auto name = r.need<std::string>("item");
    if (!name) continue;
    auto item = core::fromName<ITEMS_SUPPORT>(*name);
    // Without a known item there are no defaults to start from, so the row cannot be repaired and
    // is skipped.
    if (!item) {
      r.refuse("item", fmt::format("names \"{}\", which is no support item", *name));
      continue;
    }
    // insert reports false for an item already in the set, so the first row for an item wins and
    // later ones are refused.
    if (!seen.insert(*item).second) {
      r.refuse("item", fmt::format("names \"{}\", which an earlier row already sells", *name));
      continue;
    }
    // Starts from the item's defaults, so each field falls back on its own: a bomb row with max 3
    // and no price costs 15 and stops at 3.
    ShopRowData row = defaults[static_cast<size_t>(*item)];
    // The smallest accepted value is 1. A price of 0 would give items away, and a cap of 0 would
    // leave a row that can never sell.
    const auto positive = engine::Accept::from(1);
    row._Price = r.wanted("price", row._Price, positive,
                          fmt::format("the {} row costs {}", *name, row._Price));
    row.iMaxNumberOfItem =
        r.wanted("max", row.iMaxNumberOfItem, positive,
                 fmt::format("the {} row stops at {}", *name, row.iMaxNumberOfItem));
    rows.push_back(row);
  }
  // Reached with an empty list as well as when every row was skipped.
  if (rows.empty()) {
    doc->fileFallBack("no usable row", instead);
    return defaults;
  }
  return rows;
}

void Shop::onCreate() {
  engine::wireButtons({&buBack, &buReady}, [this](engine::Button* button) { SetButton(button); });
}

void Shop::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::shop);
  } else if (_button == buReady.get()) {
    // Asked before the click sound, as the gift popup needs a video that can play now.
    auto* ads = services::TheAdsManager::Instance.get();
    bool videoReady = ads && ads->isReadyRewardedVideoAd();
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    // The click has already sounded, but both ways onward need the manager.
    if (!uiManager) return;
    if (videoReady)
      uiManager->ShowPopup(core::POP_UP::reward);
    else
      uiManager->LoadScene(core::SCENE::Gameplay);
  }
}

}  // namespace ui
