/*
 * Runs one shop row: activation loads the price and the player's count, and a buy press moves gems
 * into one more item. The row keeps its own copy of the count beside the one in the player record,
 * and Function_Buy raises both together. The checks run in a fixed order, gems first and then the
 * cap, and nothing is changed until both have passed.
 */
#include "ui/module_track_shop.hpp"

#include <fmt/format.h>
#include <string>

#include "audio/the_sound_manager.hpp"
#include "core/event_bus.hpp"
#include "core/saturating.hpp"
#include "engine/log.hpp"
#include "player/support_counters.hpp"
#include "services/the_analytics_manager.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

void Module_TrackShop::onActivate() {
  if (txtPrice) txtPrice->text = std::to_string(_Price);
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data) {
    engine::log::warn(fmt::format("shop row '{}': no player record to read", core::nameOf(eItem)));
    return;
  }
  iCurrentNumberOfItem = player::CounterOf(data->MAIN_PLAYER, eItem);
  showNumber();
  tintBuy(iCurrentNumberOfItem >= iMaxNumberOfItem);
}

void Module_TrackShop::Function_Buy() {
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data) {
    engine::log::warn(
        fmt::format("shop row '{}': no player record; nothing bought", core::nameOf(eItem)));
    return;
  }
  auto& record = data->MAIN_PLAYER;
  // A price equal to the gems held still goes through. Being checked before the cap, this opens
  // the gem note even on a sold-out row.
  if (_Price > record.GEM()) {
    audio::TheSoundManager::Play(core::SOUND::sfx_wrong);
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->ShowPopup(core::POP_UP::note);
    Note::SetNote(core::nameOf(core::NOTE::no_gem));
    return;
  }
  if (iCurrentNumberOfItem >= iMaxNumberOfItem) {
    // Sold out: a refused press, not a purchase (no purchase sound, no item event to report).
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    return;
  }
  audio::TheSoundManager::Play(core::SOUND::ui_purchase);
  player::CounterOf(record, eItem) = core::saturatingAdd(player::CounterOf(record, eItem), 1);
  iCurrentNumberOfItem += 1;
  // The price is widened to 64 bits before it is negated, so the minus sign cannot overflow.
  record.GEM(core::saturatingAdd(record.GEM(), -int64_t{_Price}));
  showNumber();
  // Equality is enough: the count was below the cap and rose by one, as from 2 to 3 with a cap of
  // 3.
  if (iCurrentNumberOfItem == iMaxNumberOfItem) tintBuy(true);
  core::ThEventManager::PostEvent_OnUpdateBoardCoin();
  if (auto* analytics = services::TheAnalyticsManager::Instance.get())
    analytics->PostEvent_BuyItemInShop(std::string(core::nameOf(eItem)));
}

void Module_TrackShop::showNumber() {
  if (txtNumber) txtNumber->text = fmt::format("{}/{}", iCurrentNumberOfItem, iMaxNumberOfItem);
}

void Module_TrackShop::tintBuy(bool atCap) {
  if (!buBuy) return;
  if (auto* image = buBuy->object().get<engine::Image>()) image->color = atCap ? kAtCap : kOpen;
}

}  // namespace ui
