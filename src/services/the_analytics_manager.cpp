/*
 * Turns game events into LogEvent calls on the analytics service. The level events arrive through
 * core::ThEventManager, to which the registered manager is subscribed between onActivate and
 * onDeactivate; the other PostEvent methods are called directly. Both ways end in one of the two
 * send overloads, which take the event name from NameOf and drop the event when no service is set.
 */
#include "services/the_analytics_manager.hpp"

#include <fmt/format.h>

#include "core/event_bus.hpp"
#include "core/managers.hpp"
#include "engine/log.hpp"
#include "player/the_player_data_manager.hpp"

namespace services {

engine::Ref<TheAnalyticsManager> TheAnalyticsManager::Instance;

// The returned text is what the service receives as the event name, so changing a string here
// changes the reported event. The switch has no default, which lets a compiler warn about an
// enumerator without a case.
const char* TheAnalyticsManager::NameOf(USER_PROPERTIES value) {
  switch (value) {
    case USER_PROPERTIES::BUY_IAP:
      return "BUY_IAP";
    case USER_PROPERTIES::BUY_ITEMS:
      return "BUY_ITEMS";
    case USER_PROPERTIES::CLICK_BUTTON:
      return "CLICK_BUTTON";
    case USER_PROPERTIES::WATCH_ADS:
      return "WATCH_ADS";
    case USER_PROPERTIES::START_LEVEL:
      return "START_LEVEL";
    case USER_PROPERTIES::GAMEOVER:
      return "GAMEOVER";
    case USER_PROPERTIES::VICTORY:
      return "VICTORY";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

const char* analytics::statusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // A value outside the enumeration is reported like UnavailableOther, so the log line in Init
  // always has a name to print.
  return "UnavailableOther";
}

void TheAnalyticsManager::onCreate() {
  core::registerManager(Instance, *this);
}

void TheAnalyticsManager::onStart() {
  // Only the registered manager starts the dependency check; a surplus copy skips it.
  if (isRegistered()) Init();
}

void TheAnalyticsManager::Init() {
  if (!service) {
    engine::log::warn("TheAnalyticsManager: no analytics service is installed; events are dropped");
    return;
  }
  // The callback captures nothing, so it does not matter whether the manager still exists when the
  // answer comes. Events are not held back for the answer: send looks only at whether a service is
  // set.
  service->CheckAndFixDependenciesAsync([](analytics::DependencyStatus status) {
    if (status != analytics::DependencyStatus::Available)
      engine::log::error(fmt::format("Could not resolve all analytics dependencies: {}",
                                     analytics::statusName(status)));
  });
}

// A copy that is about to remove itself never subscribes, so every event goes out once.
void TheAnalyticsManager::onActivate() {
  // Registration happens in onCreate, so that must have run before this. The flag stops a second
  // activation from subscribing again, which would send each level event twice.
  if (!isRegistered() || subscribed_) return;
  subscribed_ = true;
  using core::ThEventManager;
  ThEventManager::OnWin += ThEventManager::GameEvent(this, &TheAnalyticsManager::GameWinning);
  ThEventManager::OnGameover += ThEventManager::GameEvent(this, &TheAnalyticsManager::GameDefeat);
  ThEventManager::OnStartLevel += ThEventManager::GameEvent(this, &TheAnalyticsManager::GameStart);
}

void TheAnalyticsManager::onDeactivate() {
  // Tests the flag and not isRegistered, so the handlers that were added are taken off even if
  // Instance no longer points here.
  if (!subscribed_) return;
  subscribed_ = false;
  using core::ThEventManager;
  // Each removal names the same object and method as its counterpart in onActivate; a handler
  // added there needs its line here as well.
  ThEventManager::OnWin -= ThEventManager::GameEvent(this, &TheAnalyticsManager::GameWinning);
  ThEventManager::OnGameover -= ThEventManager::GameEvent(this, &TheAnalyticsManager::GameDefeat);
  ThEventManager::OnStartLevel -= ThEventManager::GameEvent(this, &TheAnalyticsManager::GameStart);
}

void TheAnalyticsManager::GameWinning() {
  PostEvent_Winning();
}
void TheAnalyticsManager::GameDefeat() {
  PostEvent_Gameover();
}
void TheAnalyticsManager::GameStart() {
  PostEvent_StartLevel();
}

// Levels are counted from 0 in the record and from 1 in the reports: iCurrentLevel 0 is sent as 1,
// and 9 as 10. The value is widened to 64 bits before the 1 is added. The record is read at the
// time of the call, so a change of iCurrentLevel before the event is posted changes the number
// sent.
int64_t TheAnalyticsManager::levelShown() {
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    return int64_t{data->MAIN_PLAYER.iCurrentLevel} + 1;
  return 1;
}

void TheAnalyticsManager::PostEvent_StartLevel() {
  // levelShown returns int64_t, which selects the integer overload of send; the methods that pass
  // a name use the string one.
  send(USER_PROPERTIES::START_LEVEL, "start_level", levelShown());
}
void TheAnalyticsManager::PostEvent_Winning() {
  send(USER_PROPERTIES::VICTORY, "win", levelShown());
}
void TheAnalyticsManager::PostEvent_Gameover() {
  send(USER_PROPERTIES::GAMEOVER, "gameover", levelShown());
}
void TheAnalyticsManager::PostEvent_BuyIAP(const std::string& _itemName) {
  send(USER_PROPERTIES::BUY_IAP, "iap", _itemName);
}
void TheAnalyticsManager::PostEvent_BuyItemInShop(const std::string& _itemName) {
  send(USER_PROPERTIES::BUY_ITEMS, "item", _itemName);
}
void TheAnalyticsManager::PostEvent_ClickButton(const std::string& _buttonName) {
  send(USER_PROPERTIES::CLICK_BUTTON, "button", _buttonName);
}
void TheAnalyticsManager::PostEvent_WatchAds(const std::string& _nameAds) {
  send(USER_PROPERTIES::WATCH_ADS, "watch_ad", _nameAds);
}

void TheAnalyticsManager::send(USER_PROPERTIES event, const char* parameter,
                               const std::string& value) {
  if (service) service->LogEvent(NameOf(event), parameter, value);
}

// Kept apart from the string overload so that the service receives level numbers as integers and
// not as text.
void TheAnalyticsManager::send(USER_PROPERTIES event, const char* parameter, int64_t value) {
  if (service) service->LogEvent(NameOf(event), parameter, value);
}

}  // namespace services
