#pragma once
// Win: the popup of a won level. Showing it stops the music and the sound effects, plays the win
// sound and starts Init, which shows the level's result (gameplay/level_result.hpp: its stars
// and gem gift, decided when the level ended and kept in the record as the popup opened): the
// texts, then the stars one by one, half a second apart. On level numbers 5, 9, 13 ... the
// rating popup follows 0.3 seconds after the stars.
//
// Init ends when the popup is hidden: a button tapped early leaves the remaining stars dark and
// the rating popup unshown; the result was kept before the popup opened, so nothing is lost. If
// its save failed, a line says the result is not saved yet, until a later save keeps it.
//
// Timeline after showing (seconds): stars at 0.5, 1.0 and 1.5 as earned; the rating popup, when
// due, at 0.8 (0 or 1 star), 1.3 (2 stars) or 2.3 (3 stars).

#include <cstdint>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"

namespace ui {

class Win : public engine::Component {
 public:
  /// The three stars; each is shown or hidden by activating its object.
  engine::Ref<engine::Image> imaStar1, imaStar2, imaStar3;
  engine::Ref<engine::Button> buMenu, buReplay, buContinue;
  /// "LEVEL <n>", "TARGET: <total>", "YOUR SCORE: <score>", "+<gems>".
  engine::Ref<engine::Text> txtLevel, txtTarget, txtCurrentScore, txtGiftCoin;
  /// "NOT SAVED YET", shown while the recorded result waits for a save that goes through.
  engine::Ref<engine::Text> txtNotSaved;
  /// Stars earned in this level (0..3), as Init shows them.
  int32_t _starForThisLevel = 0;

  /// Seconds between two stars, and from the last star step to the rating popup.
  static constexpr float kStarGap = 0.5f;
  static constexpr float kRateDelay = 0.3f;

  void onStart() override;
  void onActivate() override;
  void onUpdate() override;
  void SetButton(engine::Button* _button);

  /// Whether winning the level at 0-based `levelIndex` asks for a rating: level numbers 5, 9,
  /// 13 ... (indexes 4, 8, 12 ...).
  static bool AsksForRating(int32_t levelIndex);

 private:
  engine::Routine Init();
  void letKeysReachButtons(bool reach);
  void showNotSaved(bool shown);
};

}  // namespace ui
