#include "ui/shop.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/the_sound_manager.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
namespace {

using ITEMS_SUPPORT = core::TheEnumManager::ITEMS_SUPPORT;

/// The value of `key` in `row` if it is a positive integer that fits 32 bits.
std::optional<int32_t> positiveInt(const nlohmann::json& row, const char* key, std::string& why) {
  auto it = row.find(key);
  if (it == row.end()) {
    why = "missing";
    return std::nullopt;
  }
  if (!it->is_number_integer()) {
    why = "not a whole number";
    return std::nullopt;
  }
  auto v = it->get<int64_t>();
  if (v <= 0 || v > INT32_MAX) {
    why = fmt::format("{} is not a positive 32-bit number", v);
    return std::nullopt;
  }
  return static_cast<int32_t>(v);
}

}  // namespace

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
  std::string name = "shop.json";
  auto file = resources.find("shop", {".json"});
  std::string text;
  if (!file || !engine::readFile(*file, text)) {
    engine::log::warn(
        fmt::format("{}: missing from the resources; the shop sells its default rows", name));
    return defaultShopRows();
  }
  name = file->string();
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array()) {
    engine::log::warn(fmt::format(
        "{}: expected an object with a list \"rows\"; the shop sells its default rows", name));
    return defaultShopRows();
  }
  const auto defaults = defaultShopRows();
  std::vector<ShopRowData> rows;
  std::set<ITEMS_SUPPORT> seen;
  const auto& list = doc["rows"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& r = list[i];
    if (!r.is_object()) {
      engine::log::warn(fmt::format("{}: rows[{}] is not an object; left out", name, i));
      continue;
    }
    auto itemField = r.find("item");
    std::optional<ITEMS_SUPPORT> item;
    if (itemField != r.end() && itemField->is_string())
      item = core::fromName<ITEMS_SUPPORT>(itemField->get<std::string>());
    if (!item) {
      engine::log::warn(fmt::format("{}: rows[{}].item is {}; the row is left out", name, i,
                                    itemField == r.end() ? "missing" : "not a support item name"));
      continue;
    }
    if (!seen.insert(*item).second) {
      engine::log::warn(
          fmt::format("{}: rows[{}].item '{}' is already sold by an earlier row; left out", name, i,
                      core::nameOf(*item)));
      continue;
    }
    ShopRowData row = defaults[static_cast<size_t>(*item)];
    std::string why;
    if (auto price = positiveInt(r, "price", why))
      row._Price = *price;
    else
      engine::log::warn(fmt::format("{}: rows[{}].price is {}; the {} row costs {}", name, i, why,
                                    core::nameOf(*item), row._Price));
    if (auto cap = positiveInt(r, "max", why))
      row.iMaxNumberOfItem = *cap;
    else
      engine::log::warn(fmt::format("{}: rows[{}].max is {}; the {} row stops at {}", name, i, why,
                                    core::nameOf(*item), row.iMaxNumberOfItem));
    rows.push_back(row);
  }
  if (rows.empty()) {
    engine::log::warn(fmt::format("{}: no usable row; the shop sells its default rows", name));
    return defaults;
  }
  return rows;
}

void Shop::onCreate() {
  for (auto* b : {&buBack, &buReady})
    if (engine::Button* button = b->get()) button->onClick([this, button] { SetButton(button); });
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
    if (!uiManager) return;
    if (videoReady)
      uiManager->ShowPopup(core::POP_UP::reward);
    else
      uiManager->LoadScene(core::SCENE::Gameplay);
  }
}

}  // namespace ui
