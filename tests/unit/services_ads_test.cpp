// The ads manager over test networks: initialisation from the game information, readiness,
// the order of preference of the two networks, the one-minute gate on real time, the one-time
// ad, rewarded videos and the reward note they open, and the second copy.

#include <gtest/gtest.h>

#include "core/enums.hpp"
#include "player/the_player_data_manager.hpp"
#include "services/the_ads_manager.hpp"
#include "services_harness.hpp"
#include "ui/note.hpp"
#include "ui/the_ui_manager.hpp"

namespace {

using namespace services_testing;
using services::TheAdsManager;
using REWARED_VIDEO = TheAdsManager::REWARED_VIDEO;

/// The game's managers, with the ads manager's networks replaced by test doubles before its
/// initialisation runs.
class Ads : public testing::Test {
 protected:
  void SetUp() override {
    game_.startManagers();
    ads_ = TheAdsManager::Instance.get();
    ASSERT_NE(ads_, nullptr);
    auto d = std::make_shared<FakeDisplayNetwork>();
    auto v = std::make_shared<FakeVideoNetwork>();
    display_ = d.get();
    video_ = v.get();
    ads_->displayNetwork = d;
    ads_->videoNetwork = v;
    ads_->bShowDisplayAds = true;
    ads_->bShowVideoNetAds = true;
    ads_->bTestAdsDisplay = false;
  }
  /// Runs the initialisation as the game does: one second of game time after the first frame.
  void init() {
    game_.run(1.1f);
    ASSERT_TRUE(ads_->bIsInit);
  }
  bool noteShowing() {
    auto& popup = ui::TheUiManager::Instance->LIST_POP_UP[static_cast<size_t>(core::POP_UP::note)];
    return popup.objPopup && popup.objPopup->activeInScene();
  }

  ServicesGame game_;
  TheAdsManager* ads_ = nullptr;
  FakeDisplayNetwork* display_ = nullptr;
  FakeVideoNetwork* video_ = nullptr;
};

TEST_F(Ads, InitialisesOneSecondAfterStartWithTheIdsOfTheGameInformation) {
  ads_->bTestAdsDisplay = true;
  game_.run(0.9f);
  EXPECT_FALSE(ads_->bIsInit);
  EXPECT_TRUE(display_->initialized.empty());
  init();
  const auto& info = player::ThePlayerDataManager::Instance->GAME_INFO;
  ASSERT_FALSE(info.strDisplay_IdPublisher.empty());
  EXPECT_EQ(display_->initialized, std::vector<std::string>{info.strDisplay_IdPublisher});
  EXPECT_EQ(display_->bannerUnit, info.strDisplay_Id_Banner);
  ASSERT_EQ(display_->banners.size(), 1u);
  EXPECT_EQ(display_->banners[0]->loads, 1);
  EXPECT_GE(display_->banners[0]->hides, 1);  // loaded and left hidden
  EXPECT_EQ(display_->banners[0]->shows, 0);
  EXPECT_FALSE(ads_->isShowingBannger);
  EXPECT_EQ(display_->interstitialUnits, std::vector<std::string>{info.strDisplay_Id_Interstitial});
  EXPECT_EQ(display_->current()->testDevices, std::vector<std::string>{info.strTestDevicesId});
  EXPECT_EQ(display_->current()->OnAdClosed.size(), 1u);
  EXPECT_EQ(display_->rewarded.loads, 1);
  EXPECT_EQ(display_->rewarded.unitId, info.strDisplay_Id_VideoReward);
  EXPECT_EQ(display_->rewarded.OnAdRewarded.size(), 1u);
  EXPECT_EQ(display_->rewarded.OnAdClosed.size(), 1u);
  EXPECT_EQ(video_->initialized, std::vector<std::string>{info.strVideoNet_Android});
  EXPECT_EQ(ads_->strVideoNetID, info.strVideoNet_Android);

  ads_->Init();  // once only
  EXPECT_EQ(display_->initialized.size(), 1u);
  EXPECT_EQ(video_->initialized.size(), 1u);
}

TEST_F(Ads, WithBothNetworksSwitchedOffNothingIsAskedOrShown) {
  ads_->bShowDisplayAds = false;
  ads_->bShowVideoNetAds = false;
  init();
  EXPECT_TRUE(display_->initialized.empty());
  EXPECT_TRUE(display_->interstitials.empty());
  EXPECT_TRUE(video_->initialized.empty());
  EXPECT_TRUE(ads_->strVideoNetID.empty());
  EXPECT_FALSE(ads_->isReadyRewardedVideoAd());  // the local video network is never ready then
  ads_->ShowFullAds();
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_1);
  EXPECT_TRUE(display_->interstitials.empty());
  EXPECT_EQ(display_->rewarded.shows, 0);
}

TEST_F(Ads, ARewardedVideoIsReadyOnEitherNetworkTheDisplayNetworkAskedFirst) {
  init();
  struct Case {
    bool displayFlag, displayLoaded, videoReady;
    bool ready;
    bool videoAsked;
  } cases[] = {
      {true, true, false, true, false},  // the display video serves; the video net is not asked
      {true, true, true, true, false},
      {true, false, true, true, true},    // without a display video, the video network answers
      {true, false, false, false, true},  // no video anywhere
      {false, true, false, false, true},  // a loaded display video counts only with its flag
      {false, true, true, true, true},
  };
  for (const auto& c : cases) {
    ads_->bShowDisplayAds = c.displayFlag;
    display_->rewarded.loaded = c.displayLoaded;
    video_->ready = c.videoReady;
    video_->readyAsked = 0;
    EXPECT_EQ(ads_->isReadyRewardedVideoAd(), c.ready)
        << c.displayFlag << c.displayLoaded << c.videoReady;
    EXPECT_EQ(video_->readyAsked > 0, c.videoAsked)
        << c.displayFlag << c.displayLoaded << c.videoReady;
  }
}

TEST_F(Ads, TheGateAllowsOneFullScreenAdPerMinuteOfRealTimeEvenWhilePaused) {
  init();
  display_->current()->loaded = true;
  video_->ready = true;
  game_.mark();
  ads_->ShowFullAds();
  EXPECT_EQ(display_->interstitialShows(), 1);
  EXPECT_FALSE(ads_->bShowAdsFollowTime);
  auto shows = game_.since("ad.show");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["network"], "display");
  EXPECT_EQ(shows[0]["kind"], "interstitial");

  // Paused: scaled time stands still, the gate's real-time minute does not.
  game_.world().time().timeScale = 0;
  display_->loadInterstitials = true;
  game_.run(30);
  ads_->ShowFullAds();  // no interstitial loaded: one is requested; the gate blocks the video
  EXPECT_EQ(display_->interstitialShows(), 1);
  EXPECT_TRUE(video_->shown.empty());
  ads_->ShowFullAds();  // the new interstitial is loaded, but the gate is still closed
  EXPECT_EQ(display_->interstitialShows(), 1);
  EXPECT_TRUE(video_->shown.empty());

  game_.run(29.8f);
  EXPECT_FALSE(ads_->bShowAdsFollowTime);
  game_.run(0.3f);
  EXPECT_TRUE(ads_->bShowAdsFollowTime);
  ads_->ShowFullAds();
  EXPECT_EQ(display_->interstitialShows(), 2);
  EXPECT_TRUE(video_->shown.empty());
}

TEST_F(Ads, TheVideoNetworkServesFullScreenAdsOnlyWhenNoInterstitialIsLoaded) {
  init();
  size_t requested = display_->interstitials.size();
  video_->ready = true;
  game_.mark();
  ads_->ShowFullAds();
  EXPECT_EQ(display_->interstitials.size(), requested + 1);  // a new interstitial was asked for
  EXPECT_EQ(video_->shown, std::vector<std::string>{""});    // the default placement
  EXPECT_FALSE(ads_->bShowAdsFollowTime);
  auto shows = game_.since("ad.show");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["network"], "video");

  // Gate closed, nothing loaded: the interstitial is asked for again, nothing is shown.
  ads_->ShowFullAds();
  EXPECT_EQ(display_->interstitials.size(), requested + 2);
  EXPECT_EQ(video_->shown.size(), 1u);
}

TEST_F(Ads, FullScreenAdsComeFromTheVideoNetworkAloneWithoutTheDisplayNetwork) {
  ads_->bShowDisplayAds = false;
  init();
  display_->loadInterstitials = true;
  video_->ready = true;
  ads_->ShowFullAds();
  EXPECT_TRUE(display_->interstitials.empty());
  EXPECT_EQ(video_->shown, std::vector<std::string>{""});
  ads_->WatchRewardedVideo(REWARED_VIDEO::free_gem);
  EXPECT_EQ(display_->rewarded.shows, 0);
  EXPECT_EQ(video_->shown, (std::vector<std::string>{"", "rewardedVideo"}));
}

TEST_F(Ads, TheOneTimeAdIsAskedForOncePerRun) {
  init();
  display_->loadInterstitials = true;  // every interstitial asked for is loaded at once
  display_->current()->loaded = true;
  ads_->ShowFullAdsOneTimeInGame();
  EXPECT_EQ(display_->interstitialShows(), 1);
  game_.run(61);  // the gate is open again
  ASSERT_TRUE(ads_->bShowAdsFollowTime);
  ads_->ShowFullAds();  // the paced ad finds none loaded and asks for one
  ads_->ShowFullAdsOneTimeInGame();
  ads_->ShowFullAdsOneTimeInGame();
  EXPECT_EQ(display_->interstitialShows(), 1);
  ads_->ShowFullAds();  // the paced ad is not affected
  EXPECT_EQ(display_->interstitialShows(), 2);
}

TEST_F(Ads, ARewardedVideoPrefersTheDisplayNetworkAndNeverTouchesTheVideoNetworkThen) {
  init();
  display_->rewarded.loaded = true;
  video_->ready = true;
  video_->readyAsked = 0;
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_2);
  EXPECT_EQ(display_->rewarded.shows, 1);
  EXPECT_EQ(ads_->eRewaredVideo, REWARED_VIDEO::gift_2);
  EXPECT_EQ(video_->readyAsked, 0);
  EXPECT_TRUE(video_->shown.empty());
  EXPECT_TRUE(ads_->bShowAdsFollowTime);  // rewarded videos leave the gate alone

  // Without a display video: the display video is reloaded first, then the video network plays.
  int loads = display_->rewarded.loads;
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_3);
  EXPECT_EQ(display_->rewarded.loads, loads + 1);
  EXPECT_EQ(video_->shown, std::vector<std::string>{"rewardedVideo"});
  EXPECT_EQ(ads_->eRewaredVideo, REWARED_VIDEO::gift_3);

  // Neither ready: nothing plays and the caller is not told.
  video_->ready = false;
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_4);
  EXPECT_EQ(video_->shown.size(), 1u);
  EXPECT_EQ(ads_->eRewaredVideo, REWARED_VIDEO::gift_3);
}

TEST_F(Ads, AFinishedVideoOpensTheRewardNoteHalfASecondOfRealTimeLater) {
  init();
  video_->ready = true;
  game_.world().time().timeScale = 0;  // a paused game does not hold the reward back
  game_.mark();
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_3);
  video_->end(video::ShowResult::Finished);
  game_.run(0.4f);
  EXPECT_FALSE(noteShowing());
  game_.run(0.15f);
  ASSERT_TRUE(noteShowing());
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "gift_3");
  auto results = game_.since("ad.result");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0]["network"], "video");
  EXPECT_EQ(results[0]["result"], "finished");
  EXPECT_EQ(results[1]["result"], "opened");
  EXPECT_EQ(results[1]["reward"], "gift_3");
}

TEST_F(Ads, ASkippedOrFailedVideoOpensNothing) {
  init();
  video_->ready = true;
  struct Case {
    video::ShowResult result;
    const char* log;
  } cases[] = {{video::ShowResult::Skipped, "Video was skipped - Do NOT reward the player"},
               {video::ShowResult::Failed, "Video failed to show"}};
  for (const auto& c : cases) {
    game_.mark();
    ads_->WatchRewardedVideo(REWARED_VIDEO::free_gem);
    video_->end(c.result);
    game_.run(1);
    EXPECT_FALSE(noteShowing()) << c.log;
    EXPECT_TRUE(game_.logged(c.log)) << c.log;
  }
}

TEST_F(Ads, TheDisplayRewardOpensTheNoteAndItsCloseLoadsTheNextVideo) {
  init();
  display_->rewarded.loaded = true;
  ads_->WatchRewardedVideo(REWARED_VIDEO::free_gem);
  int loads = display_->rewarded.loads;
  display_->rewarded.OnAdRewarded.raise();
  display_->rewarded.OnAdClosed.raise();
  EXPECT_EQ(display_->rewarded.loads, loads + 1);
  game_.run(0.6f);
  ASSERT_TRUE(noteShowing());
  EXPECT_EQ(ui::Note::NOTE_CONTENT, "free_gem");

  // A display video closed before its reward gives nothing.
  ASSERT_EQ(player::ThePlayerDataManager::Instance->ClaimReward(), "free_gem");
  ui::TheUiManager::Instance->HidePopup(core::POP_UP::note);
  display_->rewarded.loaded = true;
  ads_->WatchRewardedVideo(REWARED_VIDEO::gift_1);
  display_->rewarded.OnAdClosed.raise();
  game_.run(1);
  EXPECT_FALSE(noteShowing());
}

TEST_F(Ads, OnlyTheFirstInterstitialCarriesTheClosedHandler) {
  init();
  FakeInterstitial* first = display_->current();
  first->loaded = true;
  ads_->ShowFullAds();
  first->OnAdClosed.raise();  // closing it asks for the next one
  ASSERT_EQ(display_->interstitials.size(), 2u);
  EXPECT_EQ(display_->current()->loads, 1);
  EXPECT_EQ(display_->current()->OnAdClosed.size(), 0u);
}

TEST_F(Ads, ASecondManagerRemovesItselfAndTheFirstStaysRegistered) {
  auto copy = engine::Object::make("LaterCopy");
  copy->add<TheAdsManager>();
  auto& live = game_.world().spawn(copy);
  game_.step(2);
  EXPECT_TRUE(live.isRemoved());
  EXPECT_EQ(TheAdsManager::Instance.get(), ads_);
  init();
  EXPECT_EQ(display_->initialized.size(), 1u);
}

}  // namespace
