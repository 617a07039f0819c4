/*
 * Wraps the long-lived managers for the in-level popups, looking each one up through its Instance
 * at every call and keeping no state here. leaveTo chains these wrappers into the common exit, so
 * a missing manager drops its own step and the rest still run.
 */
#include "ui/inlevel_common.hpp"

#include "audio/music_manager.hpp"
#include "audio/the_sound_manager.hpp"
#include "gameplay/level_config.hpp"
#include "services/the_ads_manager.hpp"
#include "ui/the_ui_manager.hpp"

namespace ui::inlevel {

LevelFigures currentLevel() {
  // Starts at 0 and 0, which is what the caller gets when no level is live.
  LevelFigures f;
  if (auto* level = gameplay::LevelConfig::Instance.get()) {
    f.totalValue = level->iTotalValueOfLevel;
    f.time = level->_time;
  }
  return f;
}

void playSound(core::SOUND sound) {
  audio::TheSoundManager::Play(sound);
}

void stopSounds() {
  if (auto* sounds = audio::TheSoundManager::Instance.get()) sounds->Stop();
}

void playMusic() {
  if (auto* music = audio::MusicManager::Instance.get()) music->Play();
}

void stopMusic() {
  if (auto* music = audio::MusicManager::Instance.get()) music->Stop();
}

void showFullAds() {
  if (auto* ads = services::TheAdsManager::Instance.get()) ads->ShowFullAds();
}

void showPopup(core::POP_UP popup) {
  if (auto* manager = TheUiManager::Instance.get()) manager->ShowPopup(popup);
}

void hidePopup(core::POP_UP popup) {
  if (auto* manager = TheUiManager::Instance.get()) manager->HidePopup(popup);
}

void loadScene(core::SCENE scene) {
  if (auto* manager = TheUiManager::Instance.get()) manager->LoadScene(scene);
}

// The caller passes its own popup to be hidden: replay on the lost-level popup, for example, gives
// Gameplay and gameover. The scene change is requested before the ad and the hide, so both run
// while that request is already made.
void leaveTo(core::SCENE next, core::POP_UP popup) {
  // Gameover stops the music when it is shown, so without this the next scene would start silent.
  playMusic();
  playSound(core::SOUND::ui_click_next);
  loadScene(next);
  showFullAds();
  hidePopup(popup);
}

}  // namespace ui::inlevel
