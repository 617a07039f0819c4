/*
 * Drives two ad networks from one component, trying the display network first and the video
 * network when the first has nothing loaded. Init runs a second after onStart, copies the ids out
 * of the player data, loads the first ads and subscribes to their events. Show calls write a trace
 * entry and then hand over to a network. The networks answer later through the handlers, which
 * trace the result, load a replacement or queue the reward. The two sides share eRewaredVideo, set
 * before a rewarded video plays and read when its result arrives.
 */
#include "services/the_ads_manager.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/managers.hpp"
#include "core/screens.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"
#include "player/the_player_data_manager.hpp"

namespace services {

engine::Ref<TheAdsManager> TheAdsManager::Instance;

namespace {

// The reward field is left out for Null, so an interstitial traces only its network and kind.
void traceShow(const char* network, const char* kind, core::REWARED_VIDEO reward) {
  nlohmann::json fields{{"network", network}, {"kind", kind}};
  if (reward != core::REWARED_VIDEO::Null) fields["reward"] = std::string(core::nameOf(reward));
  engine::World::current().trace().emit("ad.show", fields);
}

void traceResult(const std::string& network, const char* result,
                 core::REWARED_VIDEO reward = core::REWARED_VIDEO::Null) {
  nlohmann::json fields{{"network", network}, {"result", result}};
  if (reward != core::REWARED_VIDEO::Null) fields["reward"] = std::string(core::nameOf(reward));
  engine::World::current().trace().emit("ad.result", fields);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and initialisation

void TheAdsManager::onCreate() {
  core::registerManager(Instance, *this);
}

void TheAdsManager::onStart() {
  // An instance that did not become Instance in onCreate stops here, so it never initialises the
  // networks.
  if (!isRegistered()) return;
  invoke(1.0f, [this] { Init(); });
}

void TheAdsManager::Init() {
  if (bIsInit) return;
  // Set before the requests below because RequestInterstitial returns early while this is false.
  bIsInit = true;
  player::InfoGame info;
  if (auto* data = player::ThePlayerDataManager::Instance.get())
    info = data->GAME_INFO;
  else
    engine::log::warn("TheAdsManager: no player data manager; the ad ids are empty");

  if (bShowDisplayAds && displayNetwork) {
    strDisplayAppID = info.strDisplay_IdPublisher;
    strDisplayBannerID = info.strDisplay_Id_Banner;
    strDisplayInterstitialID = info.strDisplay_Id_Interstitial;
    strDisplayRewardedVideoID = info.strDisplay_Id_VideoReward;
    strTestDeviceDisplay = info.strTestDevicesId;
    displayNetwork->Initialize(strDisplayAppID);
    RequestBanner();
    RequestInterstitial();
    // The handlers capture a Ref and test it, so an event arriving after the manager is gone does
    // nothing instead of using a dangling this.
    engine::Ref<TheAdsManager> self(this);
    if (m_InterstitialAd)
      m_InterstitialAd->OnAdClosed.subscribe([self] {
        if (self) self->HandleOnAdClosed();
      });
    // Must be set before RequestRewardedVideo, which does nothing while this pointer is null.
    m_RewardedVideoDisplay = &displayNetwork->RewardBasedVideo();
    RequestRewardedVideo();
    m_RewardedVideoDisplay->OnAdRewarded.subscribe([self] {
      if (self) self->HandleRewardBasedVideoRewarded();
    });
    m_RewardedVideoDisplay->OnAdClosed.subscribe([self] {
      if (self) self->HandleRewardBasedVideoClosed();
    });
  } else if (bShowDisplayAds) {
    engine::log::warn("TheAdsManager: no display network is installed");
  }

  if (bShowVideoNetAds) {
    strVideoNetID = info.strVideoNet_Android;
    if (videoNetwork)
      videoNetwork->Initialize(strVideoNetID, false);
    else
      engine::log::warn("TheAdsManager: no video network is installed");
  }
}

// Built anew for each load, so the current value of bTestAdsDisplay decides whether the request
// carries the test device id.
display::AdRequest TheAdsManager::buildRequest() const {
  display::AdRequestBuilder builder;
  if (bTestAdsDisplay) builder.AddTestDevice(strTestDeviceDisplay);
  return builder.Build();
}

// ---------------------------------------------------------------------------------------------
// Banner, interstitial, rewarded video requests

void TheAdsManager::RequestBanner() {
  if (!displayNetwork) return;
  m_BannerView = displayNetwork->MakeBanner(strDisplayBannerID, display::AdSize::Banner,
                                            display::AdPosition::Bottom);
  if (m_BannerView) m_BannerView->LoadAd(buildRequest());
  // A new banner starts hidden. This also clears isShowingBannger, without which ShowBanner would
  // take the new view for one already on screen and skip it.
  HideBanner();
}

void TheAdsManager::HideBanner() {
  if (m_BannerView) m_BannerView->Hide();
  isShowingBannger = false;
}

void TheAdsManager::ShowBanner() {
  if (bShowDisplayAds && !isShowingBannger && m_BannerView) {
    m_BannerView->Show();
    isShowingBannger = true;
  }
}

void TheAdsManager::RequestInterstitial() {
  // Before initialisation the display network has not been set up: there is nothing to ask.
  if (!bShowDisplayAds || !bIsInit || !displayNetwork) return;
  m_InterstitialAd = displayNetwork->MakeInterstitial(strDisplayInterstitialID);
  if (m_InterstitialAd) m_InterstitialAd->LoadAd(buildRequest());
}

void TheAdsManager::RequestRewardedVideo() {
  // Before Init the pointer is still null, so an early WatchRewardedVideo passes through here
  // without effect.
  if (!bShowDisplayAds || !m_RewardedVideoDisplay) return;
  m_RewardedVideoDisplay->LoadAd(buildRequest(), strDisplayRewardedVideoID);
}

void TheAdsManager::HandleOnAdClosed() {
  traceResult("display", "closed");
  RequestInterstitial();
}

void TheAdsManager::HandleRewardBasedVideoClosed() {
  traceResult("display", "closed");
  RequestRewardedVideo();
}

// ---------------------------------------------------------------------------------------------
// Readiness

bool TheAdsManager::isReadyInterstitial_Display() const {
  if (!bShowDisplayAds) return false;
  return m_InterstitialAd && m_InterstitialAd->IsLoaded();
}

bool TheAdsManager::isReadyRewardedVideo_Display() const {
  if (!bShowDisplayAds) return false;
  return m_RewardedVideoDisplay && m_RewardedVideoDisplay->IsLoaded();
}

bool TheAdsManager::isReady_VideoNet() {
  if (!videoNetwork) return false;
  engine::log::debug(fmt::format("video network ready: {}", videoNetwork->IsReady()));
  return videoNetwork->IsReady();
}

// A ready display video settles the answer, and the video network is then not asked.
bool TheAdsManager::isReadyRewardedVideoAd() {
  if (isReadyRewardedVideo_Display()) return true;
  return isReady_VideoNet();
}

// ---------------------------------------------------------------------------------------------
// Full-screen ads

void TheAdsManager::ShowFullAds() {
  // In a replay the recorded answer replaces the gate: false returns without counting, true shows
  // from whichever network is ready and counts. Neither reads the gate nor starts its waiting
  // period.
  if (replayedFullAd) {
    if (!*replayedFullAd) return;
    if (isReadyInterstitial_Display())
      ShowInterstitial();
    else
      ShowVideoNetAds();
    ++iFullAdsShown;
    return;
  }
  if (isReadyInterstitial_Display()) {
    // With the gate closed, a loaded interstitial is kept for later and control falls through to
    // the video check, which tests the same gate and so shows nothing either.
    if (bShowAdsFollowTime) {
      ShowInterstitial();
      ++iFullAdsShown;
      startRoutine(IeResetWaitingTimeForAds());
      return;
    }
  } else {
    // Asks for another interstitial even while the gate is closed, so that one may be loaded by a
    // later call; this call can still use the video network.
    RequestInterstitial();
  }
  if (isReady_VideoNet() && bShowAdsFollowTime) {
    ShowVideoNetAds();
    ++iFullAdsShown;
    startRoutine(IeResetWaitingTimeForAds());
  }
}

void TheAdsManager::ShowFullAdsOneTimeInGame() {
  if (bShowOneTime) return;
  // Set before the attempt, so a first call that finds no ad or a closed gate still uses up the
  // single try.
  bShowOneTime = true;
  ShowFullAds();
}

void TheAdsManager::ShowInterstitial() {
  if (bShowDisplayAds && isReadyInterstitial_Display()) {
    traceShow("display", "interstitial", REWARED_VIDEO::Null);
    m_InterstitialAd->Show();
  }
}

void TheAdsManager::ShowVideoNetAds() {
  if (!bShowVideoNetAds || !videoNetwork) return;
  traceShow("video", "video", REWARED_VIDEO::Null);
  videoNetwork->Show();
}

// Holds the gate closed across the wait. If it closes at real time 100 s, a request at 130 s shows
// nothing and one after 160 s can pass again.
engine::Routine TheAdsManager::IeResetWaitingTimeForAds() {
  bShowAdsFollowTime = false;
  co_await _wait1min;
  bShowAdsFollowTime = true;
}

// ---------------------------------------------------------------------------------------------
// Rewarded videos

void TheAdsManager::WatchRewardedVideo(REWARED_VIDEO _type) {
  if (isReadyRewardedVideo_Display()) {
    // Stored only once a network is ready, and before showing, because the result handlers take
    // the reward kind from this field. A request that finds no video leaves the earlier kind
    // untouched.
    eRewaredVideo = _type;
    ShowRewardedVideo_Display();
    return;
  }
  RequestRewardedVideo();
  if (isReady_VideoNet()) {
    eRewaredVideo = _type;
    ShowRewardedVideo_VideoNet();
  }
}

void TheAdsManager::ShowRewardedVideo_Display() {
  traceShow("display", "rewarded", eRewaredVideo);
  m_RewardedVideoDisplay->Show();
}

void TheAdsManager::ShowRewardedVideo_VideoNet() {
  if (!bShowVideoNetAds || !videoNetwork) return;
  // Traced before Show, so the show entry comes ahead of any result entry.
  traceShow("video", "rewarded", eRewaredVideo);
  engine::Ref<TheAdsManager> self(this);
  video::ShowOptions options;
  options.resultCallback = [self](video::ShowResult result) {
    if (self) self->HandleShowResult(result);
  };
  videoNetwork->Show("rewardedVideo", std::move(options));
}

// The reward hangs on this event, not on closing: HandleRewardBasedVideoClosed only traces and
// loads the next video.
void TheAdsManager::HandleRewardBasedVideoRewarded() {
  traceResult("display", "rewarded", eRewaredVideo);
  IeVideoAdsSeccefull(eRewaredVideo, "display");
}

// All three results are traced, but only Finished goes on to queue a reward.
void TheAdsManager::HandleShowResult(video::ShowResult result) {
  traceResult("video", video::resultName(result), eRewaredVideo);
  switch (result) {
    case video::ShowResult::Failed:
      engine::log::error("Video failed to show");
      break;
    case video::ShowResult::Skipped:
      engine::log::warn("Video was skipped - Do NOT reward the player");
      break;
    case video::ShowResult::Finished:
      IeVideoAdsSeccefull(eRewaredVideo, "video");
      break;
  }
}

// Both networks end here. The kind is checked first, then the player record, and "opened" is
// traced only when both pass, so a gift_1 video without a record leaves a warning and no such
// entry.
void TheAdsManager::IeVideoAdsSeccefull(REWARED_VIDEO _type, const std::string& network) {
  switch (_type) {
    case REWARED_VIDEO::free_gem:
    case REWARED_VIDEO::gift_1:
    case REWARED_VIDEO::gift_2:
    case REWARED_VIDEO::gift_3:
    case REWARED_VIDEO::gift_4:
      break;
    default:
      // No screen asks a video for these kinds; there is nothing to hand out.
      engine::log::warn(fmt::format("TheAdsManager: no reward for '{}'", core::nameOf(_type)));
      return;
  }
  auto* data = player::ThePlayerDataManager::Instance.get();
  if (!data) {
    engine::log::warn("TheAdsManager: no player record; the reward cannot be kept");
    return;
  }
  traceResult(network, "opened", _type);
  // Queued (and saved) at once: no scene change, second video or quit can lose it. Its note
  // opens half a second of real time later.
  data->QueueReward(std::string(core::nameOf(_type)), kRewardNoteDelay);
}

}  // namespace services
