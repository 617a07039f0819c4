// The analytics manager: the seven events with their one parameter, the level events on the bus,
// the dependency check, the second copy, and the local service's JSON lines.

#include <gtest/gtest.h>

#include "core/event_bus.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/local_analytics.hpp"
#include "services/the_analytics_manager.hpp"
#include "services_harness.hpp"

namespace {

using namespace services_testing;
using services::TheAnalyticsManager;

// Runs the game's real managers, then swaps the analytics manager's service for a fake that
// records each event as text. The swap has to follow startManagers, because Instance is only there
// once the managers have started.
class Analytics : public testing::Test {
 protected:
  void SetUp() override {
    game_.startManagers();
    manager_ = TheAnalyticsManager::Instance.get();
    ASSERT_NE(manager_, nullptr);
    auto fake = std::make_shared<FakeAnalytics>();
    // service_ does not own the fake; manager_->service keeps it alive once SetUp returns. A test
    // that assigns another service must not use service_ afterwards.
    service_ = fake.get();
    manager_->service = fake;
  }
  // Returns the live player record by reference, so a level written here is what the manager reads
  // for its next event.
  player::ThePlayerDataManager::Player& record() {
    return player::ThePlayerDataManager::Instance->MAIN_PLAYER;
  }

  ServicesGame game_;
  TheAnalyticsManager* manager_ = nullptr;
  FakeAnalytics* service_ = nullptr;
};

TEST_F(Analytics, EachEventCarriesItsOneParameter) {
  record().iCurrentLevel = 6;  // level 7 on screen
  struct Case {
    std::function<void(TheAnalyticsManager&)> post;
    // The fake's text form is the event name, then parameter=value, with numbers bare and strings
    // in quotes.
    const char* sent;
  } cases[] = {
      {[](auto& a) { a.PostEvent_StartLevel(); }, "START_LEVEL start_level=7"},
      {[](auto& a) { a.PostEvent_Winning(); }, "VICTORY win=7"},
      {[](auto& a) { a.PostEvent_Gameover(); }, "GAMEOVER gameover=7"},
      {[](auto& a) { a.PostEvent_BuyIAP("Chest of Gems"); }, "BUY_IAP iap=\"Chest of Gems\""},
      {[](auto& a) { a.PostEvent_BuyItemInShop("bomb"); }, "BUY_ITEMS item=\"bomb\""},
      {[](auto& a) { a.PostEvent_ClickButton("buPlay"); }, "CLICK_BUTTON button=\"buPlay\""},
      {[](auto& a) { a.PostEvent_WatchAds("gift_3"); }, "WATCH_ADS watch_ad=\"gift_3\""},
  };
  for (const auto& c : cases) {
    // Clearing first lets the whole-list comparison prove that one call sends exactly one event.
    service_->events.clear();
    c.post(*manager_);
    EXPECT_EQ(service_->events, std::vector<std::string>{c.sent});
  }
}

// Nothing calls the manager directly here: the bus reaches it. The stored level counts from 0 and
// is sent plus one, so 0 goes out as 1, and 11, set between posts, as 12.
TEST_F(Analytics, TheLevelEventsFollowTheBusAndReadTheLevelWhenSent) {
  record().iCurrentLevel = 0;
  core::ThEventManager::PostEvent_OnWin();
  record().iCurrentLevel = 11;
  core::ThEventManager::PostEvent_OnStartLevel();
  core::ThEventManager::PostEvent_OnGameover();
  EXPECT_EQ(service_->events,
            (std::vector<std::string>{"VICTORY win=1", "START_LEVEL start_level=12",
                                      "GAMEOVER gameover=12"}));
}

TEST_F(Analytics, ASecondManagerRemovesItselfAndEventsGoOutOnce) {
  auto copy = engine::Object::make("LaterCopy");
  auto& second = copy->add<TheAnalyticsManager>();
  // Both managers share one fake, so an event handled by the copy as well would show up as a
  // second entry in the same list.
  second.service = manager_->service;
  auto& live = game_.world().spawn(copy);
  core::ThEventManager::PostEvent_OnWin();  // the copy is still there until the frame ends
  game_.step(2);
  EXPECT_TRUE(live.isRemoved());
  EXPECT_EQ(TheAnalyticsManager::Instance.get(), manager_);
  core::ThEventManager::PostEvent_OnGameover();
  EXPECT_EQ(service_->events, (std::vector<std::string>{"VICTORY win=1", "GAMEOVER gameover=1"}));
}

TEST_F(Analytics, AFailedDependencyCheckIsOnlyLoggedAndEventsStillGoOut) {
  // The game's own manager checked its local service at start; check this one again.
  auto copy = engine::Object::make("Fresh");
  // With Instance still set, the new manager would remove itself as a second copy, and its
  // dependency check could not be followed.
  TheAnalyticsManager::Instance = nullptr;
  auto& fresh = copy->add<TheAnalyticsManager>();
  auto fake = std::make_shared<FakeAnalytics>();
  fresh.service = fake;
  game_.world().spawn(copy);
  game_.step();
  // The fake keeps the callback instead of answering, so the test decides when the check ends.
  // Calling an empty std::function would throw, hence the assert.
  ASSERT_TRUE(fake->check);
  fresh.PostEvent_BuyItemInShop("clock");  // not held back while the check runs
  game_.mark();
  fake->check(services::analytics::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(game_.logs(), std::vector<std::string>{
                              "Could not resolve all analytics dependencies: UnavailableMissing"});
  fresh.PostEvent_ClickButton("buShop");
  EXPECT_EQ(fake->events, (std::vector<std::string>{"BUY_ITEMS item=\"clock\"",
                                                    "CLICK_BUTTON button=\"buShop\""}));
}

TEST_F(Analytics, TheLocalServiceAppendsOneJsonLinePerEventAndTracesIt) {
  // A file of its own keeps the count at exactly two lines, apart from the game's analytics.jsonl.
  auto file = game_.world().dataDir() / "events.jsonl";
  services::LocalAnalytics local(file);
  local.LogEvent("START_LEVEL", "start_level", int64_t{3});
  // The inner quotes must be escaped in the file, or the line would not parse back to the same
  // text.
  local.LogEvent("BUY_IAP", "iap", "Pouch \"of\" Gems");
  auto lines = testing_managers::readJsonLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            (nlohmann::json{{"name", "START_LEVEL"}, {"param", "start_level"}, {"value", 3}}));
  EXPECT_EQ(lines[1]["value"], "Pouch \"of\" Gems");
  auto traced = game_.since("analytics");
  // The trace is not marked in this test and may hold earlier events, so only a minimum and the
  // last entry are checked.
  ASSERT_GE(traced.size(), 2u);
  EXPECT_EQ(traced.back()["name"], "BUY_IAP");
  EXPECT_EQ(traced.back()["param"], "iap");

  // The game's own manager writes analytics.jsonl in the data folder.
  game_.world().trace();  // (nothing to flush: lines are written at once)
  auto gameFile = game_.world().dataDir() / "analytics.jsonl";
  auto* own = TheAnalyticsManager::Instance.get();
  own->service = std::make_shared<services::LocalAnalytics>(gameFile);
  own->PostEvent_WatchAds("free_gem");
  std::string text;
  engine::readFile(gameFile, text);
  // Comparing raw text also fixes the key order, the spacing and the closing newline, which parsed
  // JSON would not show. It also requires that nothing was written to this file earlier in the
  // run.
  EXPECT_EQ(text, "{\"name\":\"WATCH_ADS\",\"param\":\"watch_ad\",\"value\":\"free_gem\"}\n");
}

}  // namespace
