#pragma once
// TheAnalyticsManager: reports a small fixed set of events to the analytics service, each with
// exactly one parameter. The three level events go out on the bus events OnStartLevel, OnWin and
// OnGameover (the gameplay controller posts them); the others are called directly:
//
//   if (auto* a = TheAnalyticsManager::Instance.get()) a->PostEvent_BuyItemInShop("bomb");
//
// | Operation               | Event        | Parameter     | Value                      |
// | PostEvent_StartLevel    | START_LEVEL  | "start_level" | iCurrentLevel + 1 (integer) |
// | PostEvent_Winning       | VICTORY      | "win"         | iCurrentLevel + 1 (integer) |
// | PostEvent_Gameover      | GAMEOVER     | "gameover"    | iCurrentLevel + 1 (integer) |
// | PostEvent_BuyIAP        | BUY_IAP      | "iap"         | the pack's name            |
// | PostEvent_BuyItemInShop | BUY_ITEMS    | "item"        | the support item's name    |
// | PostEvent_ClickButton   | CLICK_BUTTON | "button"      | the button's name          |
// | PostEvent_WatchAds      | WATCH_ADS    | "watch_ad"    | the reward's name          |
//
// iCurrentLevel is read from the player record when the event is sent. One long-lived manager
// survives scene changes; a later copy removes itself. Everything runs on the main thread.

#include <memory>
#include <string>

#include "engine/object.hpp"
#include "services/analytics_service.hpp"

namespace services {

class TheAnalyticsManager : public engine::Component {
 public:
  /// The event names sent to the service are these values' names.
  enum class USER_PROPERTIES {
    BUY_IAP,
    BUY_ITEMS,
    CLICK_BUTTON,
    WATCH_ADS,
    START_LEVEL,
    GAMEOVER,
    VICTORY
  };
  static const char* NameOf(USER_PROPERTIES value);

  /// The one live manager; empty before it is created and once its object is removed.
  static engine::Ref<TheAnalyticsManager> Instance;

  /// The analytics service's client library, set by the scene builder. Without one, events are
  /// dropped.
  std::shared_ptr<analytics::AnalyticsService> service;

  void PostEvent_StartLevel();
  void PostEvent_Winning();
  void PostEvent_Gameover();
  void PostEvent_BuyIAP(const std::string& _itemName);
  void PostEvent_BuyItemInShop(const std::string& _itemName);
  void PostEvent_ClickButton(const std::string& _buttonName);
  void PostEvent_WatchAds(const std::string& _nameAds);

  // Bus handlers.
  void GameWinning();
  void GameDefeat();
  void GameStart();

  void onCreate() override;
  void onStart() override;
  void onActivate() override;
  void onDeactivate() override;

 private:
  /// Asks the service to check its dependencies; a failure is only logged.
  void Init();
  void send(USER_PROPERTIES event, const char* parameter, const std::string& value);
  void send(USER_PROPERTIES event, const char* parameter, int64_t value);
  /// iCurrentLevel + 1 of the player record (1 without a record).
  static int64_t levelShown();
  bool isRegistered() const { return Instance.get() == this; }
  bool subscribed_ = false;
};

}  // namespace services
