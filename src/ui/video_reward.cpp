#include "ui/video_reward.hpp"

#include <vector>

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {

int32_t VideoReward::iIndex = 1;

namespace {

bool videoReady() {
  auto* ads = services::TheAdsManager::Instance.get();
  return ads && ads->isReadyRewardedVideoAd();
}

}  // namespace

void VideoReward::onCreate() {
  std::vector<engine::Ref<engine::Button>*> all{&buClose, &buStart};
  for (auto& b : buWacthAds) all.push_back(&b);
  for (auto* b : all)
    engine::wireButtons({b}, [this](engine::Button* button) { SetButton(button); });
}

void VideoReward::onActivate() {
  SetUp();
}

engine::Image* VideoReward::imageOf(const engine::Ref<engine::Button>& button) {
  return button ? button->object().get<engine::Image>() : nullptr;
}

engine::Image* VideoReward::markerOf(const engine::Ref<engine::Button>& button) {
  if (!button || button->object().children().empty()) return nullptr;
  return button->object().children().front()->get<engine::Image>();
}

void VideoReward::SetUp() {
  if (!videoReady()) {
    for (auto& b : buWacthAds)
      if (auto* image = imageOf(b)) image->color = kOther;
    return;
  }
  ShowNext();
}

void VideoReward::ShowNext() {
  for (int32_t k = 1; k <= 4; ++k) {
    const auto& b = buWacthAds[k - 1];
    bool next = k == iIndex;  // never true once all four are taken (iIndex 5)
    if (auto* image = imageOf(b)) image->color = next ? kNext : kOther;
    if (auto* marker = markerOf(b)) marker->color = next ? kMarkerShown : kMarkerClear;
  }
}

void VideoReward::SetButton(engine::Button* _button) {
  if (_button == buClose.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->HidePopup(core::POP_UP::reward);
    return;
  }
  if (_button == buStart.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    if (auto* uiManager = TheUiManager::Instance.get()) uiManager->LoadScene(core::SCENE::Gameplay);
    return;
  }
  for (int32_t k = 1; k <= 4; ++k) {
    if (_button != buWacthAds[k - 1].get()) continue;
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    ButtonWatchAds(k);
    return;
  }
}

void VideoReward::ButtonWatchAds(int32_t _index) {
  if (_index != iIndex) return;
  if (!videoReady()) return;
  static constexpr core::REWARED_VIDEO kinds[] = {
      core::REWARED_VIDEO::gift_1, core::REWARED_VIDEO::gift_2, core::REWARED_VIDEO::gift_3,
      core::REWARED_VIDEO::gift_4};
  services::TheAdsManager::Instance->WatchRewardedVideo(kinds[iIndex - 1]);
  // The gift is used up now, whether the video is then finished, skipped or fails.
  iIndex += 1;
  // Show at once which gift comes next: the popup stays open under the video and the note, and
  // looks left as they were would still offer the gift just taken. (The video that is playing
  // is no longer "ready", so this does not ask again.)
  ShowNext();
}

}  // namespace ui
