#pragma once
// The display ad network as the game sees it: banners, interstitials (full-screen ads between
// screens) and one shared rewarded video. The ads manager talks only to this interface; the
// desktop build plugs in LocalDisplayNetwork (local_ad_networks.hpp), a phone build its client
// library's adapter.
//
// Every call and every event handler runs on the engine's main thread. An ad object reports its
// events to the handlers subscribed on it, in subscription order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services::display {

/// One ad request, as built by AdRequestBuilder.
struct AdRequest {
  /// Devices whose requests are served test ads.
  std::vector<std::string> testDevices;
};

/// Builds a request: `AdRequestBuilder().AddTestDevice(id).Build()`.
class AdRequestBuilder {
 public:
  AdRequestBuilder& AddTestDevice(std::string deviceId) {
    request_.testDevices.push_back(std::move(deviceId));
    return *this;
  }
  AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

/// A list of argument-less event handlers.
class AdEvent {
 public:
  void subscribe(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
  /// Calls the handlers as they are when the call begins.
  void raise() const {
    auto copy = handlers_;
    for (auto& h : copy) h();
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::function<void()>> handlers_;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  /// Starts loading; IsLoaded turns true once the ad can be shown.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the ad if it is loaded; an ad is shown at most once.
  virtual void Show() = 0;
  /// Raised when the player closes the ad.
  AdEvent OnAdClosed;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  /// Plays the loaded video; after it the video must be loaded again.
  virtual void Show() = 0;
  /// Raised when the player has watched enough to earn the reward.
  AdEvent OnAdRewarded;
  /// Raised when the video is closed, rewarded or not.
  AdEvent OnAdClosed;
};

class DisplayAdNetwork {
 public:
  virtual ~DisplayAdNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::shared_ptr<BannerView> MakeBanner(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) = 0;
  /// A new interstitial object for `adUnitId`, not yet loading.
  virtual std::shared_ptr<InterstitialAd> MakeInterstitial(const std::string& adUnitId) = 0;
  /// The network's one shared rewarded-video object: the same object on every call.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
};

}  // namespace services::display
