#pragma once
// Test doubles of the platform services (a display ad network, a video ad network, a purchase
// service, an analytics service) that do exactly what a test tells them and remember every call,
// and a running game around them: the managers' root as the game builds it, the trace read back
// as JSON lines, and the log lines kept.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "managers_harness.hpp"
#include "scenes/managers.hpp"
#include "services/analytics_service.hpp"
#include "services/display_ad_network.hpp"
#include "services/purchasing.hpp"
#include "services/video_ad_network.hpp"

namespace services_testing {

namespace display = services::display;
namespace video = services::video;
namespace iap = services::iap;
namespace analytics = services::analytics;

// ---------------------------------------------------------------------------------------------
// Ad networks

class FakeInterstitial : public display::InterstitialAd {
 public:
  bool loaded = false;
  int loads = 0;
  int shows = 0;
  std::vector<std::string> testDevices;  // of the last load
  void LoadAd(const display::AdRequest& request) override {
    ++loads;
    testDevices = request.testDevices;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

class FakeRewardedVideo : public display::RewardBasedVideoAd {
 public:
  bool loaded = false;
  int loads = 0;
  int shows = 0;
  std::string unitId;
  void LoadAd(const display::AdRequest&, const std::string& adUnitId) override {
    ++loads;
    unitId = adUnitId;
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

class FakeBanner : public display::BannerView {
 public:
  int loads = 0, shows = 0, hides = 0;
  void LoadAd(const display::AdRequest&) override { ++loads; }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
};

class FakeDisplayNetwork : public display::DisplayAdNetwork {
 public:
  std::vector<std::string> initialized;  // app ids
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::string> interstitialUnits;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::string bannerUnit;
  FakeRewardedVideo rewarded;
  /// Whether the interstitials made from now on are loaded at once.
  bool loadInterstitials = false;

  void Initialize(const std::string& appId) override { initialized.push_back(appId); }
  std::shared_ptr<display::BannerView> MakeBanner(const std::string& adUnitId, display::AdSize,
                                                  display::AdPosition) override {
    bannerUnit = adUnitId;
    banners.push_back(std::make_shared<FakeBanner>());
    return banners.back();
  }
  std::shared_ptr<display::InterstitialAd> MakeInterstitial(const std::string& adUnitId) override {
    interstitialUnits.push_back(adUnitId);
    interstitials.push_back(std::make_shared<FakeInterstitial>());
    interstitials.back()->loaded = loadInterstitials;
    return interstitials.back();
  }
  display::RewardBasedVideoAd& RewardBasedVideo() override { return rewarded; }

  FakeInterstitial* current() {
    return interstitials.empty() ? nullptr : interstitials.back().get();
  }
  int interstitialShows() const {
    int n = 0;
    for (auto& i : interstitials) n += i->shows;
    return n;
  }
};

class FakeVideoNetwork : public video::VideoAdNetwork {
 public:
  bool ready = false;
  std::vector<std::string> initialized;  // game ids
  mutable int readyAsked = 0;
  /// Placements shown, in order ("" for the default placement).
  std::vector<std::string> shown;

  void Initialize(const std::string& gameId, bool) override { initialized.push_back(gameId); }
  bool IsReady() const override {
    ++readyAsked;
    return ready;
  }
  void Show() override { shown.push_back(""); }
  void Show(const std::string& placementId, video::ShowOptions options) override {
    shown.push_back(placementId);
    pending_ = std::move(options.resultCallback);
  }
  /// Ends the rewarded video being shown with `result`.
  void end(video::ShowResult result) {
    auto done = std::exchange(pending_, {});
    ASSERT_TRUE(done) << "no rewarded video is being shown";
    done(result);
  }

 private:
  std::function<void(video::ShowResult)> pending_;
};

// ---------------------------------------------------------------------------------------------
// Purchase service

class FakeController : public iap::IStoreController {
 public:
  const iap::ProductCollection& products() const override { return products_; }
  void InitiatePurchase(const iap::Product& product) override {
    started.push_back(product.definition.id);
  }
  iap::ProductCollection products_;
  std::vector<std::string> started;
};

class FakeExtensions : public iap::IExtensionProvider {
 public:
  iap::IAppleExtensions* GetAppleExtensions() override { return nullptr; }
};

class FakePurchasing : public iap::PurchasingService {
 public:
  class Module : public iap::IPurchasingModule {};
  int initializations = 0;
  std::vector<iap::ProductDefinition> configured;  // of the last Initialize
  iap::IStoreListener* listener = nullptr;
  std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
  std::shared_ptr<FakeExtensions> extensions = std::make_shared<FakeExtensions>();

  iap::IPurchasingModule& StandardPurchasingModule() override { return module_; }
  void Initialize(iap::IStoreListener& l, const iap::ConfigurationBuilder& builder) override {
    ++initializations;
    listener = &l;
    configured = builder.products();
  }
  /// Reports the store initialised, offering every configured product (available).
  void finishInit() {
    ASSERT_NE(listener, nullptr);
    controller->products_.all.clear();
    for (auto& def : configured) {
      iap::Product p;
      p.definition = def;
      p.definition.storeSpecificId = "store:" + def.id;
      p.availableToPurchase = true;
      controller->products_.all.push_back(p);
    }
    listener->OnInitialized(controller, extensions);
  }
  /// Delivers a completed purchase of `id` to the listener.
  iap::PurchaseProcessingResult complete(const std::string& id,
                                         const std::string& transaction = "") {
    iap::Product p;
    p.definition = {id, "store:" + id, iap::ProductType::Consumable};
    p.transactionID = transaction;
    return listener->ProcessPurchase({p});
  }

 private:
  Module module_;
};

// ---------------------------------------------------------------------------------------------
// Analytics service

class FakeAnalytics : public analytics::AnalyticsService {
 public:
  /// Events as "NAME param=value" (text values quoted).
  std::vector<std::string> events;
  std::function<void(analytics::DependencyStatus)> check;
  void CheckAndFixDependenciesAsync(
      std::function<void(analytics::DependencyStatus)> done) override {
    check = std::move(done);
  }
  void LogEvent(const std::string& name, const std::string& parameterName,
                const std::string& parameterValue) override {
    events.push_back(name + " " + parameterName + "=\"" + parameterValue + "\"");
  }
  void LogEvent(const std::string& name, const std::string& parameterName,
                int64_t parameterValue) override {
    events.push_back(name + " " + parameterName + "=" + std::to_string(parameterValue));
  }
};

// ---------------------------------------------------------------------------------------------
// A running game

/// The game's managers' root in a fresh world with its own data folder, the trace and the log
/// kept for reading back.
class ServicesGame {
 public:
  ServicesGame() : run_(testing_managers::freshDataDir()) {
    tracePath_ = run_.world.dataDir() / "trace.jsonl";
    run_.world.trace().open(tracePath_);
    run_.world.registerScene("Menu", [](engine::World&) {});
    run_.world.registerScene("LevelSelection", [](engine::World&) {});
  }
  ~ServicesGame() { run_.world.trace().close(); }

  /// Spawns the managers' root and loads the empty "Menu" scene.
  void startManagers() {
    scenes::spawnManagers(run_.world);
    run_.world.loadScene("Menu");
    step();
  }

  engine::World& world() { return run_.world; }
  testing_managers::GameRun& run() { return run_; }
  void step(int frames = 1) { run_.step(frames); }
  /// Steps frames for `seconds` of real (unscaled) time.
  void run(float seconds) { run_.run(seconds); }

  /// Every trace line so far (the trace is flushed line by line).
  std::vector<nlohmann::json> trace() const { return testing_managers::readJsonLines(tracePath_); }
  /// Forgets the trace and the log so far.
  void mark() {
    mark_ = trace().size();
    logs_.clear();
  }
  /// Trace lines of event `ev` since the mark.
  std::vector<nlohmann::json> since(const std::string& ev) const {
    auto all = trace();
    std::vector<nlohmann::json> out;
    for (size_t i = mark_; i < all.size(); ++i)
      if (all[i]["ev"] == ev) out.push_back(all[i]);
    return out;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (auto& l : since("sound")) out.push_back(l["sound"]);
    return out;
  }
  int boardPosts() const {
    int n = 0;
    for (auto& l : since("bus")) n += l["event"] == "OnUpdateBoardCoin";
    return n;
  }
  /// Log lines (info and above) since the mark.
  const std::vector<std::string>& logs() const { return logs_; }
  bool logged(const std::string& line) const {
    return std::find(logs_.begin(), logs_.end(), line) != logs_.end();
  }

 private:
  testing_managers::GameRun run_;
  std::filesystem::path tracePath_;
  size_t mark_ = 0;
  std::vector<std::string> logs_;
  engine::log::Listener logListener_{[this](engine::log::Level level, std::string_view text) {
    if (level >= engine::log::Level::info) logs_.emplace_back(text);
  }};
};

}  // namespace services_testing
