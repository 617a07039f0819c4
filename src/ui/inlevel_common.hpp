#pragma once
// What the four in-level popups share: the calls they make on the long-lived managers, each
// skipped when that manager does not exist (a popup tested on its own, a scene run alone).

#include <cstdint>

#include "core/enums.hpp"

namespace ui::inlevel {

/// The running level's target (its total value) and time in seconds; 0 and 0 without a level.
struct LevelFigures {
  int32_t totalValue = 0;
  int32_t time = 0;
};
LevelFigures currentLevel();

void playSound(core::SOUND sound);
void stopSounds();
void playMusic();
void stopMusic();
void showFullAds();
void showPopup(core::POP_UP popup);
void hidePopup(core::POP_UP popup);
void loadScene(core::SCENE scene);
/// A result popup's way out of the level: music back on, the forward click, the faded change to
/// `next`, the full-screen ad, and the popup hidden.
void leaveTo(core::SCENE next, core::POP_UP popup);

}  // namespace ui::inlevel
