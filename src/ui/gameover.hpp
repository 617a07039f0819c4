#pragma once
// Gameover: the popup of a lost level. Showing it stops the music and the sound effects and plays
// the fail sound and tells the score and how much more the first star needed; replay restarts
// the level, continue goes to the level pages. Both start the music again and ask for a
// full-screen ad.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Gameover : public engine::Component {
 public:
  engine::Ref<engine::Button> buReplay, buContinue;
  /// "YOUR SCORE: <score>" and "<n> SHORT OF <score that wins>".
  engine::Ref<engine::Text> txtCurrentScore, txtMissing;

  void onStart() override;
  void onActivate() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
