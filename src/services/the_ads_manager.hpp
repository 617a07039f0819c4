#pragma once
// TheAdsManager: the one long-lived component that shows advertisements, over the display ad
// network (banners, interstitials, rewarded videos) and the video ad network (videos and rewarded
// videos). The display network is always tried first; the video network stands in when the
// display network has nothing loaded.
//
// The rest of the game asks for three things:
//   TheAdsManager::Instance->ShowFullAds();            // a full-screen ad, at most one a minute
//   TheAdsManager::Instance->isReadyRewardedVideoAd(); // can a rewarded video play now?
//   TheAdsManager::Instance->WatchRewardedVideo(TheAdsManager::REWARED_VIDEO::gift_1);
// A rewarded video watched to the end queues its reward in the player record at once
// (ThePlayerDataManager::QueueReward); the note popup opens for it 0.5 seconds of real time later
// and credits it.
//
// A full-screen ad shown through ShowFullAds, from either network, closes the gate for further
// full-screen ads for 60 seconds of real time. Rewarded videos neither look at the gate nor
// close it. Everything runs on the engine's main thread.

#include <memory>
#include <optional>
#include <string>

#include "core/enums.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "services/display_ad_network.hpp"
#include "services/video_ad_network.hpp"

namespace services {

class TheAdsManager : public engine::Component {
 public:
  using REWARED_VIDEO = core::REWARED_VIDEO;

  /// The one live manager; empty before it is created and once its object is removed.
  static engine::Ref<TheAdsManager> Instance;

  /// Real seconds from a finished rewarded video to its note.
  static constexpr float kRewardNoteDelay = 0.5f;

  // Set by the scene builder (data file resources/ads.json). All default to false.
  /// Use the display network at all.
  bool bShowDisplayAds = false;
  /// Use the video network (initialise it and show its videos).
  bool bShowVideoNetAds = false;
  /// Mark every display-network request with the test device id.
  bool bTestAdsDisplay = false;

  // Copied from the game information asset during initialisation.
  std::string strTestDeviceDisplay;
  std::string strDisplayAppID;
  std::string strDisplayBannerID;
  std::string strDisplayInterstitialID;
  std::string strDisplayRewardedVideoID;
  /// Video network game id; empty until initialisation.
  std::string strVideoNetID;

  std::shared_ptr<display::BannerView> m_BannerView;
  /// The current interstitial; replaced by each new request.
  std::shared_ptr<display::InterstitialAd> m_InterstitialAd;
  /// The display network's shared rewarded video (null until initialisation).
  display::RewardBasedVideoAd* m_RewardedVideoDisplay = nullptr;

  bool bIsInit = false;
  bool isShowingBannger = false;
  /// The reward kind of the rewarded video shown last; read when its reward arrives.
  REWARED_VIDEO eRewaredVideo = REWARED_VIDEO::Null;
  /// The pacing gate: true when a full-screen ad may be shown.
  bool bShowAdsFollowTime = true;
  /// Full-screen ads shown so far: a replay records the step each one came in.
  int iFullAdsShown = 0;
  /// While a replay plays, whether a full-screen ad asked for now shows, as it did when the
  /// level was recorded: the clock and the networks of that run decided it, not this run's.
  std::optional<bool> replayedFullAd;
  /// 60 seconds of real time, whatever the time scale: one gate period.
  const engine::Wait _wait1min = engine::waitRealSeconds(60.0f);
  /// The one-time full-screen ad of this run has been asked for.
  bool bShowOneTime = false;

  /// The two networks' client libraries, set by the scene builder before the manager is
  /// spawned. A missing network counts as one that never has an ad.
  std::shared_ptr<display::DisplayAdNetwork> displayNetwork;
  std::shared_ptr<video::VideoAdNetwork> videoNetwork;

  // Used by other screens.
  /// Shows a full-screen ad now if one is loaded and the gate is open.
  void ShowFullAds();
  /// ShowFullAds, the first time it is called in the run; afterwards nothing.
  void ShowFullAdsOneTimeInGame();
  /// Whether a rewarded video can play now, on either network.
  bool isReadyRewardedVideoAd();
  /// Plays a rewarded video for `_type` if one is ready; the caller is not told otherwise.
  void WatchRewardedVideo(REWARED_VIDEO _type);
  void RequestBanner();
  void ShowBanner();
  void HideBanner();

  // The display network's event handlers.
  /// An interstitial was closed: request the next one.
  void HandleOnAdClosed();
  /// A rewarded video earned its reward.
  void HandleRewardBasedVideoRewarded();
  /// A rewarded video was closed: request the next one.
  void HandleRewardBasedVideoClosed();

  // Lifecycle.
  void onCreate() override;
  void onStart() override;

  /// Runs the initialisation now (normally one second of game time after the first frame).
  void Init();
  bool isReadyInterstitial_Display() const;
  bool isReadyRewardedVideo_Display() const;
  bool isReady_VideoNet();

 private:
  display::AdRequest buildRequest() const;
  void RequestInterstitial();
  void ShowInterstitial();
  void RequestRewardedVideo();
  void ShowRewardedVideo_Display();
  void ShowVideoNetAds();
  void ShowRewardedVideo_VideoNet();
  void HandleShowResult(video::ShowResult result);
  engine::Routine IeResetWaitingTimeForAds();
  /// A rewarded video was watched to the end: its reward is queued.
  void IeVideoAdsSeccefull(REWARED_VIDEO _type, const std::string& network);
  bool isRegistered() const { return Instance.get() == this; }
};

}  // namespace services
