/*
 * Wires the button to a rewarded video; the click looks the ads manager up afresh and does nothing
 * without one, while onActivate hides the whole object when no video is ready.
 */
#include "ui/watch_ad_for_free_gem.hpp"

#include "services/the_ads_manager.hpp"

namespace ui {

void WatchAdForFreeGem::onCreate() {
  if (!buWatchAds) buWatchAds = object().get<engine::Button>();
  // No click sound: the video itself follows.
  if (auto* button = buWatchAds.get())
    button->onClick([] {
      if (auto* ads = services::TheAdsManager::Instance.get())
        ads->WatchRewardedVideo(core::REWARED_VIDEO::free_gem);
    });
}

void WatchAdForFreeGem::onActivate() {
  auto* ads = services::TheAdsManager::Instance.get();
  if (!ads || !ads->isReadyRewardedVideoAd()) object().setActive(false);
}

}  // namespace ui
