#pragma once
// A running game for tests of the shop, the coin boards, the notes and the gifts: the managers'
// root as the game builds it, an ads manager whose only network is a video network the test
// controls (ready or not; it finishes or skips the video it was asked for), analytics to the
// trace, and the trace itself read back as JSON lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/enums.hpp"
#include "engine/ui.hpp"
#include "engine/world.hpp"
#include "managers_harness.hpp"
#include "player/the_player_data_manager.hpp"
#include "scenes/managers.hpp"
#include "services/local_analytics.hpp"
#include "services/the_ads_manager.hpp"
#include "services/the_analytics_manager.hpp"
#include "services/video_ad_network.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"
#include "ui/video_reward.hpp"

namespace shop_testing {

/// A video ad network that is ready when the test says so and ends each rewarded video the way
/// the test says.
class FakeVideoNetwork : public services::video::VideoAdNetwork {
 public:
  bool ready = false;
  /// Whether another video is ready at once after one is shown (a real network loads the next
  /// one first).
  bool readyAfterShow = true;
  /// Placements asked for, in order.
  std::vector<std::string> shown;
  void Initialize(const std::string&, bool) override {}
  bool IsReady() const override { return ready; }
  void Show() override { shown.push_back(""); }
  void Show(const std::string& placementId, services::video::ShowOptions options) override {
    shown.push_back(placementId);
    pending_ = std::move(options.resultCallback);
    ready = readyAfterShow;
  }
  /// Ends the video being shown with `result`.
  void end(services::video::ShowResult result) {
    auto done = std::exchange(pending_, {});
    if (done) done(result);
  }

 private:
  std::function<void(services::video::ShowResult)> pending_;
};

class ShopGame {
 public:
  ShopGame() : run_(testing_managers::freshDataDir()) {
    tracePath_ = run_.world.dataDir() / "trace.jsonl";
    run_.world.trace().open(tracePath_);
    ui::VideoReward::iIndex = 1;  // one run of the game starts at the first gift
    run_.world.registerScene("Menu", [](engine::World&) {});
    run_.world.registerScene("Gameplay", [](engine::World&) {});
    scenes::spawnManagers(run_.world);
    installServices();
    run_.world.loadScene("Menu");
    run_.step();
  }
  ~ShopGame() { run_.world.trace().close(); }

  engine::World& world() { return run_.world; }
  void step(int frames = 1) { run_.step(frames); }
  void run(float seconds) { run_.run(seconds); }
  player::ThePlayerDataManager::Player& player() {
    return player::ThePlayerDataManager::Instance->MAIN_PLAYER;
  }
  ui::TheUiManager& uiManager() { return *ui::TheUiManager::Instance; }
  FakeVideoNetwork& video() { return *video_; }

  engine::Object& popup(core::POP_UP p) {
    return *uiManager().LIST_POP_UP[static_cast<size_t>(p)].objPopup;
  }
  bool showing(core::POP_UP p) { return popup(p).activeInScene(); }
  void show(core::POP_UP p) { uiManager().ShowPopup(p); }

  /// The object at `path` ("bomb/buBuy") under the popup `p`.
  engine::Object& in(core::POP_UP p, const std::string& path) {
    // Each name may sit at any depth below the one before, as the script's `press` takes it.
    engine::Object* o = &popup(p);
    for (size_t start = 0; o && start <= path.size();) {
      size_t end = std::min(path.find('/', start), path.size());
      o = o->find(path.substr(start, end - start));
      start = end + 1;
    }
    if (!o) ADD_FAILURE() << "no object " << path << " in " << core::nameOf(p);
    return o ? *o : popup(p);
  }
  /// Clicks the button at `path` under `p`, as a tap would (only when it is active).
  void press(core::POP_UP p, const std::string& path) {
    auto* button = in(p, path).get<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->click();
  }
  std::string text(core::POP_UP p, const std::string& path) {
    auto* t = in(p, path).get<engine::Text>();
    return t ? t->text : "<no text>";
  }
  engine::Color tint(core::POP_UP p, const std::string& path) {
    auto* image = in(p, path).get<engine::Image>();
    return image ? image->color : engine::Color{-1, -1, -1, -1};
  }

  // The trace.
  /// Every trace line written so far.
  std::vector<nlohmann::json> trace() const { return testing_managers::readJsonLines(tracePath_); }
  /// Forgets what the trace held so far: since() reads only what follows.
  void mark() { mark_ = trace().size(); }
  /// The trace lines since the last mark, optionally only those of event `ev`.
  std::vector<nlohmann::json> since(const std::string& ev = "") const {
    auto all = trace();
    std::vector<nlohmann::json> out;
    for (size_t i = mark_; i < all.size(); ++i)
      if (ev.empty() || all[i]["ev"] == ev) out.push_back(all[i]);
    return out;
  }
  /// The sounds played since the mark, in order.
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (auto& l : since("sound")) out.push_back(l["sound"]);
    return out;
  }
  /// The analytics events since the mark, as "NAME param=value".
  std::vector<std::string> analytics() const {
    std::vector<std::string> out;
    for (auto& l : since("analytics")) {
      const auto& v = l["value"];
      out.push_back(l["name"].get<std::string>() + " " + l["param"].get<std::string>() + "=" +
                    (v.is_string() ? v.get<std::string>() : v.dump()));
    }
    return out;
  }
  /// How often the board event was posted since the mark.
  int boardPosts() const {
    int n = 0;
    for (auto& l : since("bus")) n += l["event"] == "OnUpdateBoardCoin";
    return n;
  }
  int saves() const { return static_cast<int>(since("save").size()); }

 private:
  void installServices() {
    using services::TheAdsManager;
    using services::TheAnalyticsManager;
    // The game's managers' root may hold these already; otherwise they stand beside it.
    if (!TheAdsManager::Instance) {
      auto o = engine::Object::make("TestAds");
      o->add<TheAdsManager>();
      run_.world.spawn(o);
    }
    if (!TheAnalyticsManager::Instance) {
      auto o = engine::Object::make("TestAnalytics");
      o->add<TheAnalyticsManager>();
      run_.world.spawn(o);
    }
    auto* ads = TheAdsManager::Instance.get();
    ads->bShowDisplayAds = false;
    ads->bShowVideoNetAds = true;
    ads->displayNetwork = nullptr;
    auto network = std::make_shared<FakeVideoNetwork>();
    video_ = network.get();
    ads->videoNetwork = network;
    TheAnalyticsManager::Instance->service = std::make_shared<services::LocalAnalytics>("");
  }

  testing_managers::GameRun run_;
  std::filesystem::path tracePath_;
  size_t mark_ = 0;
  FakeVideoNetwork* video_ = nullptr;
};

}  // namespace shop_testing
