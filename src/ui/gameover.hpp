#pragma once
// Gameover: the popup of a lost level. Showing it stops the music and the sound effects and plays
// the fail sound; replay restarts the level, continue goes to the level pages. Both start the
// music again and ask for a full-screen ad.

#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace ui {

class Gameover : public engine::Component {
 public:
  engine::Ref<engine::Button> buReplay, buContinue;

  void onStart() override;
  void onActivate() override;
  void SetButton(engine::Button* _button);
};

}  // namespace ui
