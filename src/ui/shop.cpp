/*
 * Routes the shop's two presses through the UI manager; the ready press depends on an ad check
 * made once, at that moment, whose result picks the gift popup or the direct load of the level.
 */
#include "ui/shop.hpp"

#include "audio/the_sound_manager.hpp"
#include "engine/button_wiring.hpp"
#include "engine/prefs.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui {
void Shop::onCreate() {
  engine::wireButtons({&buBack, &buReady}, [this](engine::Button* button) { SetButton(button); });
}

void Shop::SetButton(engine::Button* _button) {
  auto* uiManager = TheUiManager::Instance.get();
  if (_button == buBack.get()) {
    audio::TheSoundManager::Play(core::SOUND::ui_click_back);
    if (uiManager) uiManager->HidePopup(core::POP_UP::shop);
  } else if (_button == buReady.get()) {
    // Asked before the click sound, as the gift popup needs a video that can play now.
    auto* ads = services::TheAdsManager::Instance.get();
    // No ads manager counts as no video, so the press still leads to the level.
    bool videoReady = ads && ads->isReadyRewardedVideoAd();
    audio::TheSoundManager::Play(core::SOUND::ui_click_next);
    if (!uiManager) return;
    if (videoReady)
      uiManager->ShowPopup(core::POP_UP::reward);
    else
      uiManager->LoadScene(core::SCENE::Gameplay);
  }
}

}  // namespace ui
