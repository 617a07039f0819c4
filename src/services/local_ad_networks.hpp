#pragma once
// The desktop stand-ins for the two ad networks. They serve our own house ad for Tarnwick as an
// overlay card (overlay_cards.hpp) instead of a third party's ad. Ads become loaded or ready a
// set number of seconds of real time after they are asked for, as real networks take a while to
// fetch one; the delays, the card lengths and the ads manager's three flags come from the data
// file resources/ads.json (loadAdsSettings). The shipped delays are short enough that a rewarded
// video is ready by the time the splash has led to the menu (ads start one second after launch).

#include <memory>
#include <string>

#include "engine/resources.hpp"
#include "services/display_ad_network.hpp"
#include "services/overlay_cards.hpp"
#include "services/video_ad_network.hpp"

namespace services {

/// The content of resources/ads.json.
struct AdsSettings {
  // The ads manager's flags (all off when the file is missing: the game then runs without ads).
  bool bShowDisplayAds = false;
  bool bShowVideoNetAds = false;
  bool bTestAdsDisplay = false;

  struct Display {
    /// Seconds from a load request until the ad is loaded.
    float banner_load = 1;
    float interstitial_load = 1.5f;
    float rewarded_load = 0.5f;
    /// Card lengths: until a full-screen ad can be closed; until a rewarded video has paid.
    float interstitial_seconds = 3;
    float rewarded_seconds = 6;
  } display;

  struct Video {
    /// Seconds from initialisation until the first video is ready.
    float ready_delay = 0.5f;
    /// Seconds from the end of a video until the next one is ready.
    float reload_delay = 2;
    float video_seconds = 3;
    float rewarded_seconds = 6;
  } video;
};

/// Reads "ads" (.json). A missing file or a bad value logs a line naming the file and the key and
/// keeps that value's default; negative seconds count as bad.
AdsSettings loadAdsSettings(const engine::Resources& resources);
/// The same from a text (`source` names it in log lines).
AdsSettings parseAdsSettings(const std::string& text, const std::string& source);

/// The local display network: a hidden banner that only logs, interstitials and one shared
/// rewarded video shown as house ad cards. Nothing loads before Initialize.
class LocalDisplayNetwork : public display::DisplayAdNetwork {
 public:
  LocalDisplayNetwork(AdsSettings::Display settings, AdCardPresenter presenter);
  ~LocalDisplayNetwork() override;

  void Initialize(const std::string& appId) override;
  std::shared_ptr<display::BannerView> MakeBanner(const std::string& adUnitId, display::AdSize size,
                                                  display::AdPosition position) override;
  std::shared_ptr<display::InterstitialAd> MakeInterstitial(const std::string& adUnitId) override;
  display::RewardBasedVideoAd& RewardBasedVideo() override;

  bool initialized() const { return state_->initialized; }

  /// What the network's ads share with it.
  struct State {
    AdsSettings::Display settings;
    AdCardPresenter presenter;
    bool initialized = false;
  };

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<display::RewardBasedVideoAd> rewarded_;
};

/// The local video network: one video cache shared by all placements. The placement
/// "rewardedVideo" plays a skippable rewarded card (closing it early is a skip); any other
/// placement a full-screen card that can be closed after its countdown.
class LocalVideoNetwork : public video::VideoAdNetwork,
                          public std::enable_shared_from_this<LocalVideoNetwork> {
 public:
  LocalVideoNetwork(AdsSettings::Video settings, AdCardPresenter presenter);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady() const override;
  void Show() override;
  void Show(const std::string& placementId, video::ShowOptions options) override;

  bool initialized() const { return initialized_; }

 private:
  AdsSettings::Video settings_;
  AdCardPresenter presenter_;
  bool initialized_ = false;
  bool testMode_ = false;
  bool showing_ = false;
  double readyAt_ = 0;
};

/// Real time of the current engine world (0 without one).
double realNow();

}  // namespace services
