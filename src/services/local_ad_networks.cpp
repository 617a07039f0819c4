/*
 * Simulates two ad networks with timers and overlay cards. Settings are read first and passed to
 * the networks. A load or initialisation stores the real time at which an ad becomes ready, and
 * readiness is then just a comparison with the clock, so nothing has to be ticked. Showing an ad
 * asks the presenter for a card and hooks callbacks onto it, through which rewards, closings and
 * results travel back to the game. Display ads share one state object with their network, while
 * the video network keeps a single timer for all its placements.
 */
#include "services/local_ad_networks.hpp"

#include <fmt/format.h>

#include "engine/data_file.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "services/main_thread.hpp"

namespace services {

// Without a world the clock stands at 0, so an ad with a positive delay cannot become ready until
// a world exists.
double realNow() {
  auto* w = engine::World::tryCurrent();
  return w ? w->time().realTime : 0.0;
}

// ---------------------------------------------------------------------------------------------
// ads.json

namespace {

const engine::OnFailure kWithoutAds{.error = false, .instead = "the game runs without ads"};

// Starts from the struct's defaults and passes each current value as its own fallback, so the
// defaults are defined in one place. With no document at all, the three flags stay off.
AdsSettings readAdsSettings(const std::optional<engine::DataReader>& doc) {
  AdsSettings s;
  if (!doc) return s;
  s.bShowDisplayAds = doc->wanted("bShowDisplayAds", s.bShowDisplayAds);
  s.bShowVideoNetAds = doc->wanted("bShowVideoNetAds", s.bShowVideoNetAds);
  s.bTestAdsDisplay = doc->wanted("bTestAdsDisplay", s.bTestAdsDisplay);
  // Each delay is optional: a missing one keeps its default.
  const auto seconds = engine::Accept::between(0, 3600);
  // `out` is both the fallback and the target: a banner_load of -1 is outside the range and leaves
  // the default of 1 in place.
  auto delay = [&](const engine::DataReader& group, const char* key, float& out) {
    out = group.orDefault(key, out, seconds);
  };
  const auto d = doc->group("display", "its defaults serve");
  delay(d, "banner_load", s.display.banner_load);
  delay(d, "interstitial_load", s.display.interstitial_load);
  delay(d, "rewarded_load", s.display.rewarded_load);
  delay(d, "interstitial_seconds", s.display.interstitial_seconds);
  delay(d, "rewarded_seconds", s.display.rewarded_seconds);
  const auto v = doc->group("video", "its defaults serve");
  delay(v, "ready_delay", s.video.ready_delay);
  delay(v, "reload_delay", s.video.reload_delay);
  delay(v, "video_seconds", s.video.video_seconds);
  delay(v, "rewarded_seconds", s.video.rewarded_seconds);
  return s;
}

}  // namespace

AdsSettings parseAdsSettings(const std::string& text, const std::string& source) {
  return readAdsSettings(engine::DataReader::parse(text, source, kWithoutAds));
}

AdsSettings loadAdsSettings(const engine::Resources& resources) {
  return readAdsSettings(engine::DataReader::open(resources, "ads", kWithoutAds));
}

// ---------------------------------------------------------------------------------------------
// The display network

namespace {

using State = LocalDisplayNetwork::State;

class LocalBanner : public display::BannerView {
 public:
  explicit LocalBanner(std::shared_ptr<State> state) : state_(std::move(state)) {}
  void LoadAd(const display::AdRequest&) override {
    if (!state_->initialized) {
      engine::log::warn("display network: a banner load before initialisation is ignored");
      return;
    }
    engine::log::debug("display network: banner loaded");
  }
  // The desktop build draws no banner: the game never shows one.
  void Show() override { engine::log::debug("display network: banner shown"); }
  void Hide() override { engine::log::debug("display network: banner hidden"); }

 private:
  // Shared with the network, so the flag is read at the time of each call: a banner made before
  // Initialize can load after it. The shared ownership also keeps the state valid if the ad
  // outlives the network.
  std::shared_ptr<State> state_;
};

// Moves one way, from requested to loaded to shown, and is then spent; the next ad needs a new
// object. It must be owned by a shared_ptr, since otherwise the weak pointer taken in Show is
// empty and OnAdClosed is never raised.
class LocalInterstitial : public display::InterstitialAd,
                          public std::enable_shared_from_this<LocalInterstitial> {
 public:
  explicit LocalInterstitial(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void LoadAd(const display::AdRequest& request) override {
    if (!state_->initialized) {
      engine::log::warn("display network: an interstitial load before initialisation is ignored");
      return;
    }
    if (shown_) return;  // an interstitial object serves one ad
    requested_ = true;
    test_ = !request.testDevices.empty();
    // A load at 10.0 s with the default 1.5 s delay is ready from 11.5 s. Another load before the
    // ad is shown starts the wait again.
    readyAt_ = realNow() + state_->settings.interstitial_load;
  }
  // The small tolerance keeps floating-point rounding from holding the ad back when the clock has
  // just reached readyAt_.
  bool IsLoaded() const override { return requested_ && !shown_ && realNow() + 1e-9 >= readyAt_; }
  void Show() override {
    if (!IsLoaded() || !state_->presenter) return;
    AdCard* card = state_->presenter(
        {"display", AdCard::Kind::fullscreen, state_->settings.interstitial_seconds, test_});
    // Without a card the ad does not count as shown, so it stays loaded and Show can be tried
    // again.
    if (!card) return;
    shown_ = true;
    std::weak_ptr<LocalInterstitial> self = weak_from_this();
    // The card holds the ad only weakly, so a dropped ad is not kept alive and its closing goes
    // unreported. The locked pointer keeps the ad alive while its handlers run, even if one of
    // them releases it.
    card->onClosed = [self](bool) {
      if (auto ad = self.lock()) ad->OnAdClosed.raise();
    };
  }

 private:
  std::shared_ptr<State> state_;
  bool requested_ = false;
  bool shown_ = false;
  bool test_ = false;
  double readyAt_ = 0;
};

// One object reused for video after video: load, show, close, load again. Repeated loads while one
// is pending keep the first ready time, unlike the interstitial, which restarts its wait.
class LocalRewardedVideo : public display::RewardBasedVideoAd,
                           public std::enable_shared_from_this<LocalRewardedVideo> {
 public:
  explicit LocalRewardedVideo(std::shared_ptr<State> state) : state_(std::move(state)) {}

  void LoadAd(const display::AdRequest& request, const std::string&) override {
    if (!state_->initialized) {
      engine::log::warn("display network: a rewarded video load before initialisation is ignored");
      return;
    }
    if (showing_) return;    // the shared video is busy; the next load comes after it closes
    if (requested_) return;  // already loading or loaded
    requested_ = true;
    test_ = !request.testDevices.empty();
    readyAt_ = realNow() + state_->settings.rewarded_load;
  }
  bool IsLoaded() const override { return requested_ && !showing_ && realNow() + 1e-9 >= readyAt_; }
  void Show() override {
    if (!IsLoaded() || !state_->presenter) return;
    AdCard* card = state_->presenter(
        {"display", AdCard::Kind::rewarded, state_->settings.rewarded_seconds, test_});
    if (!card) return;
    // Uses up the load, so IsLoaded stays false after closing until LoadAd is called again. This
    // happens only once a card exists; without one the loaded video is kept.
    requested_ = false;
    showing_ = true;
    std::weak_ptr<LocalRewardedVideo> self = weak_from_this();
    card->onCompleted = [self] {
      if (auto ad = self.lock()) ad->OnAdRewarded.raise();
    };
    card->onClosed = [self](bool) {
      if (auto ad = self.lock()) {
        // Cleared before the event is raised, so that an OnAdClosed handler can load the next
        // video at once; LoadAd would ignore the call while showing_ is true.
        ad->showing_ = false;
        ad->OnAdClosed.raise();
      }
    };
  }

 private:
  std::shared_ptr<State> state_;
  bool requested_ = false;
  bool showing_ = false;
  bool test_ = false;
  double readyAt_ = 0;
};

}  // namespace

// The rewarded video is built from state_, which works because state_ is declared before rewarded_
// in the class and members are initialised in that order.
LocalDisplayNetwork::LocalDisplayNetwork(AdsSettings::Display settings, AdCardPresenter presenter)
    : state_(std::make_shared<State>(State{settings, std::move(presenter)})),
      rewarded_(std::make_shared<LocalRewardedVideo>(state_)) {}

LocalDisplayNetwork::~LocalDisplayNetwork() = default;

void LocalDisplayNetwork::Initialize(const std::string& appId) {
  state_->initialized = true;
  engine::log::info(fmt::format("display network: initialised for '{}'", appId));
}

std::shared_ptr<display::BannerView> LocalDisplayNetwork::MakeBanner(const std::string&,
                                                                     display::AdSize,
                                                                     display::AdPosition) {
  return std::make_shared<LocalBanner>(state_);
}

std::shared_ptr<display::InterstitialAd> LocalDisplayNetwork::MakeInterstitial(const std::string&) {
  return std::make_shared<LocalInterstitial>(state_);
}

// The network owns the object, so the reference is valid only as long as the network lives.
display::RewardBasedVideoAd& LocalDisplayNetwork::RewardBasedVideo() {
  return *rewarded_;
}

// ---------------------------------------------------------------------------------------------
// The video network

const char* video::resultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "failed";
}

LocalVideoNetwork::LocalVideoNetwork(AdsSettings::Video settings, AdCardPresenter presenter)
    : settings_(settings), presenter_(std::move(presenter)) {}

// Only the first call counts: a later one changes neither the test mode nor the ready time.
void LocalVideoNetwork::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  testMode_ = testMode;
  readyAt_ = realNow() + settings_.ready_delay;
  engine::log::info(fmt::format("video network: initialised for '{}'", gameId));
}

// A missing presenter also means not ready, so Show takes its failure path before it would call an
// empty function.
bool LocalVideoNetwork::IsReady() const {
  return initialized_ && !showing_ && presenter_ && realNow() + 1e-9 >= readyAt_;
}

// Passes no callback, so a failure here goes unreported.
void LocalVideoNetwork::Show() {
  Show("video", {});
}

void LocalVideoNetwork::Show(const std::string& placementId, video::ShowOptions options) {
  auto callback = std::move(options.resultCallback);
  auto fail = [&callback] {
    // Deferred so that the caller gets the failure after Show has returned, not in the middle of
    // its own call. The inner lambda copies the callback because the outer one only refers to a
    // local variable that is gone by then.
    if (callback) runLater(0, [callback] { callback(video::ShowResult::Failed); });
  };
  if (!IsReady()) return fail();
  bool rewarded = placementId == "rewardedVideo";
  AdCard* card =
      presenter_({"video", rewarded ? AdCard::Kind::rewarded : AdCard::Kind::fullscreen,
                  rewarded ? settings_.rewarded_seconds : settings_.video_seconds, testMode_});
  if (!card) return fail();
  // Set only once there is a card, since closing the card is what clears it; set earlier, a
  // refused card would block the network for good.
  showing_ = true;
  std::weak_ptr<LocalVideoNetwork> self = weak_from_this();
  card->onClosed = [self, callback](bool completed) {
    // The network is updated before the callback runs, so the callback already sees the new state:
    // a card closed at 20 s with the default reload delay makes the next video ready at 22 s. The
    // callback is called even if the network is gone by then.
    if (auto net = self.lock()) {
      net->showing_ = false;
      net->readyAt_ = realNow() + net->settings_.reload_delay;
    }
    if (callback) callback(completed ? video::ShowResult::Finished : video::ShowResult::Skipped);
  };
}

}  // namespace services
